#pragma once
// Drives a CheckRun without a window: every owner request and every service call (seed, draws,
// pauses, plays) goes into one journal, so tests can check the order across both.

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "check/CheckRun.h"
#include "sound/CheckSounds.h"
#include "sound/WaveImage.h"

namespace tavolen::testing {

inline const char* StateName(RunState state)
{
    switch (state) {
    case RunState::Idle: return "Idle";
    case RunState::Busy: return "Busy";
    case RunState::AwaitingAnswer: return "AwaitingAnswer";
    }
    return "?";
}

// One line per request or service call, with the run's state at that moment alongside.
// Consecutive random draws collapse into one "Random*n" line.
struct Journal {
    std::vector<std::string> lines;
    std::vector<RunState> states;
    const CheckRun* run = nullptr;

    void Note(std::string line)
    {
        lines.push_back(std::move(line));
        states.push_back(run ? run->state() : RunState::Idle);
    }
    void NoteDraw()
    {
        if (!lines.empty() && lines.back().starts_with("Random*")) {
            lines.back() = "Random*" + std::to_string(std::stoi(lines.back().substr(7)) + 1);
            return;
        }
        Note("Random*1");
    }
    void Clear()
    {
        lines.clear();
        states.clear();
    }
    // State when the first line equal to `line` was written.
    RunState StateAt(const std::string& line) const
    {
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i] == line)
                return states[i];
        ADD_FAILURE() << "no journal line " << line;
        return RunState::Idle;
    }
};

class RecordingOwner : public CheckOwner {
public:
    explicit RecordingOwner(Journal& journal)
        : m_journal(journal)
    {}

    // The auto-change flag as it stood when each check-mark request arrived.
    std::vector<bool> autoChangeAtCheckMark;

    void ShowBusyControls() override { m_journal.Note("ShowBusyControls"); }
    void ShowIdleControls() override { m_journal.Note("ShowIdleControls"); }
    void EnableAnswerButtons() override { m_journal.Note("EnableAnswerButtons"); }
    // The panel is drawn from the run's fields, so they are recorded as the panel would see them.
    void RedrawPanel() override
    {
        const CheckRun& r = *m_journal.run;
        std::ostringstream line;
        line << "RedrawPanel(f=" << r.frequency() << " h=" << r.highest() << ' ' << r.correct() << '/' << r.trials()
             << ')';
        m_journal.Note(line.str());
    }
    void DrawVerdictMark(bool right) override
    {
        m_journal.Note(right ? "DrawVerdictMark(right)" : "DrawVerdictMark(wrong)");
    }
    void ShowAnswer(int frequency, const std::string& message, const std::string& pattern) override
    {
        m_journal.Note("ShowAnswer(" + std::to_string(frequency) + "|" + message + "|" + pattern + ")");
    }
    void SetAutoChangeCheck(bool on) override
    {
        autoChangeAtCheckMark.push_back(m_journal.run->autoChange());
        m_journal.Note(on ? "SetAutoChangeCheck(on)" : "SetAutoChangeCheck(off)");
    }
    void BeginWait() override { m_journal.Note("BeginWait"); }
    void EndWait() override { m_journal.Note("EndWait"); }
    void ReportNoSound() override { m_journal.Note("ReportNoSound"); }
    void ReportCannotCarry(int outputRate, int highestCarried) override
    {
        m_journal.Note("ReportCannotCarry(" + std::to_string(outputRate) + "," + std::to_string(highestCarried) + ")");
    }
    // What the listener answers to the wireless notice.
    bool goOnWireless = true;
    bool ConfirmWirelessOutput(const std::string& outputName) override
    {
        m_journal.Note("ConfirmWirelessOutput(" + outputName + ")");
        return goOnWireless;
    }

    // The listener's replies to the run's two questions, and the questions asked, outside the
    // journal like the history notifications.
    bool headphonesChecked = true;
    bool newEarAccepted = true;
    bool newKindAccepted = true;
    std::vector<std::string> asked;
    bool ConfirmHeadphones(Ear ear) override
    {
        asked.push_back(ear == Ear::Left    ? "headphones(left)"
                        : ear == Ear::Right ? "headphones(right)"
                                            : "headphones(both)");
        return headphonesChecked;
    }
    bool ConfirmNewEar() override
    {
        asked.push_back("newEar");
        return newEarAccepted;
    }
    bool ConfirmNewKind() override
    {
        asked.push_back("newKind");
        return newKindAccepted;
    }

    // The history notifications stay out of the journal, so the request sequences read as
    // before; each one notes how many journal lines preceded it.
    struct Notice {
        std::string kind;  // "scored" or "over"
        ScoredQuestion scored;
        std::size_t afterLines;
    };
    std::vector<Notice> notices;
    std::function<void()> onScored;
    void AnswerScored(const ScoredQuestion& scored) override
    {
        notices.push_back({"scored", scored, m_journal.lines.size()});
        if (onScored)
            onScored();
    }
    void StartedOver() override { notices.push_back({"over", {}, m_journal.lines.size()}); }

private:
    Journal& m_journal;
};

// Plays into the journal, naming the image by its block, and keeps the bytes of the last play of
// each block. Draws come from a script first, then from a fixed generator unless the script is
// strict, in which case running past its end is a failure.
class FakeServices {
public:
    explicit FakeServices(Journal& journal)
        : m_journal(journal)
    {}

    std::deque<int> script;
    bool strictScript = false;
    int draws = 0;
    std::map<std::string, std::vector<std::uint8_t>> lastPlayed;
    // Called during each play, as a window pumping its queue at the wrong moment would.
    std::function<void()> duringPlay;
    // What each block's plays report ("sequence", "correct", "wrong"); Played when not named.
    std::map<std::string, PlayOutcome> outcomes;
    // The output as the run asks it; a rate of 0: not known.
    int outputRate = 0;
    std::string outputName = "Speakers";
    bool bluetooth = false;

    const std::uint8_t* sequenceBlock = nullptr;
    const std::uint8_t* correctBlock = nullptr;
    const std::uint8_t* wrongBlock = nullptr;

    CheckServices Make()
    {
        return CheckServices{
            .play = [this](const WaveImage& image) { return Play(image); },
            .pause =
                [this](std::chrono::milliseconds d) { m_journal.Note("Pause(" + std::to_string(d.count()) + ")"); },
            .seed = [this] { m_journal.Note("Seed"); },
            .random = [this] { return Draw(); },
            .output = [this]() -> std::optional<OutputDescription> {
                if (outputRate <= 0)
                    return std::nullopt;
                return OutputDescription{static_cast<std::uint32_t>(outputRate), outputName, bluetooth};
            },
        };
    }

private:
    PlayOutcome Play(const WaveImage& image)
    {
        const std::string name = image.data() == sequenceBlock  ? "sequence"
                                 : image.data() == correctBlock ? "correct"
                                 : image.data() == wrongBlock   ? "wrong"
                                                                : "other";
        m_journal.Note("Play(" + name + ")");
        lastPlayed[name].assign(image.bytes().begin(), image.bytes().end());
        if (duringPlay)
            duringPlay();
        const auto outcome = outcomes.find(name);
        return outcome == outcomes.end() ? PlayOutcome::Played : outcome->second;
    }
    int Draw()
    {
        ++draws;
        m_journal.NoteDraw();
        if (!script.empty()) {
            const int value = script.front();
            script.pop_front();
            return value;
        }
        if (strictScript)
            ADD_FAILURE() << "draw " << draws << " past the end of the script";
        return static_cast<int>(m_generator());
    }

    Journal& m_journal;
    std::minstd_rand m_generator;
};

// The fields a table row expects after its commands.
struct Fields {
    int frequency;
    int step;
    int highest;
    int trials;
    int correct;
    RunState state = RunState::Idle;

    bool operator==(const Fields&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const Fields& f)
    {
        return out << "{f=" << f.frequency << " step=" << f.step << " highest=" << f.highest << " " << f.correct << "/"
                   << f.trials << " " << StateName(f.state) << "}";
    }
};

inline Fields FieldsOf(const CheckRun& run)
{
    return {run.frequency(), run.step(), run.highest(), run.trials(), run.correct(), run.state()};
}

// A fresh image holding what a builder makes, to compare with what the run played.
inline std::vector<std::uint8_t> Built(std::size_t capacity, const std::function<void(WaveImage&)>& build)
{
    WaveImage image = WaveImage::Allocate(capacity);
    build(image);
    return {image.bytes().begin(), image.bytes().end()};
}

class CheckRunTest : public ::testing::Test {
protected:
    static constexpr int kVolume = 9000;

    CheckRunTest()
    {
        WaveImage sequence = WaveImage::Allocate(kTwoSecondCapacity);
        WaveImage correct = WaveImage::Allocate(kChimeCapacity);
        WaveImage wrong = WaveImage::Allocate(kBuzzCapacity);
        fake.sequenceBlock = sequence.data();
        fake.correctBlock = correct.data();
        fake.wrongBlock = wrong.data();
        run = std::make_unique<CheckRun>(owner, std::move(sequence), std::move(correct), std::move(wrong), fake.Make());
        journal.run = run.get();
        run->Initialise(kVolume);
        journal.Clear();
    }

    // A script of commands separated by blanks; "x*n" repeats x n times.
    //   start right wrong dontknow 1..5 over auto tone silence ear:both ear:left ear:right
    //   +1k -1k +100 -100 +10 -10 8k 16k
    //   check+ (start, then the right count)   check- (start, then a wrong count)
    // "right" and "wrong" answer from the run's current tone count.
    void Drive(std::string_view script)
    {
        std::istringstream in{std::string(script)};
        std::string token;
        while (in >> token) {
            int times = 1;
            if (const auto star = token.find('*'); star != std::string::npos) {
                times = std::stoi(token.substr(star + 1));
                token.resize(star);
            }
            for (int k = 0; k < times; ++k)
                Do(token);
        }
    }

    void Do(const std::string& token)
    {
        using Command = void (*)(CheckRun&);
        static const std::map<std::string, Command, std::less<>> commands{
            {"start", [](CheckRun& r) { r.StartCheck(); }},
            {"right", [](CheckRun& r) { r.Answer(r.toneCount()); }},
            {"wrong", [](CheckRun& r) { r.Answer(r.toneCount() % 5 + 1); }},
            {"dontknow", [](CheckRun& r) { r.DontKnow(); }},
            {"over", [](CheckRun& r) { r.StartOver(); }},
            {"ear:both", [](CheckRun& r) { r.ChangeEar(Ear::Both); }},
            {"ear:left", [](CheckRun& r) { r.ChangeEar(Ear::Left); }},
            {"ear:right", [](CheckRun& r) { r.ChangeEar(Ear::Right); }},
            {"auto", [](CheckRun& r) { r.ToggleAutoChange(); }},
            {"tone", [](CheckRun& r) { r.PlayContinuousTone(); }},
            {"silence", [](CheckRun& r) { r.PlaySilence(); }},
            {"+1k", [](CheckRun& r) { r.ChangeFrequency(FrequencyCommand::Up1k); }},
            {"-1k", [](CheckRun& r) { r.ChangeFrequency(FrequencyCommand::Down1k); }},
            {"+100", [](CheckRun& r) { r.ChangeFrequency(FrequencyCommand::Up100); }},
            {"-100", [](CheckRun& r) { r.ChangeFrequency(FrequencyCommand::Down100); }},
            {"+10", [](CheckRun& r) { r.ChangeFrequency(FrequencyCommand::Up10); }},
            {"-10", [](CheckRun& r) { r.ChangeFrequency(FrequencyCommand::Down10); }},
            {"8k", [](CheckRun& r) { r.ChangeFrequency(FrequencyCommand::Set8k); }},
            {"16k", [](CheckRun& r) { r.ChangeFrequency(FrequencyCommand::Set16k); }},
            {"check+",
             [](CheckRun& r) {
                 r.StartCheck();
                 r.Answer(r.toneCount());
             }},
            {"check-",
             [](CheckRun& r) {
                 r.StartCheck();
                 r.Answer(r.toneCount() % 5 + 1);
             }},
        };
        CheckRun& r = *run;
        if (token.size() == 1 && token[0] >= '1' && token[0] <= '5')
            r.Answer(token[0] - '0');
        else if (const auto command = commands.find(token); command != commands.end())
            command->second(r);
        else
            ADD_FAILURE() << "unknown command " << token;
    }

    Journal journal;
    RecordingOwner owner{journal};
    FakeServices fake{journal};
    std::unique_ptr<CheckRun> run;
};

// A table row: commands from the start values, and the fields they must leave.
struct ScriptCase {
    const char* name;
    const char* script;
    Fields expected;
};

inline std::ostream& operator<<(std::ostream& out, const ScriptCase& c)
{
    return out << c.name << ": \"" << c.script << "\"";
}

}  // namespace tavolen::testing
