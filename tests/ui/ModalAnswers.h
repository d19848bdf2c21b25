#pragma once
// Answers the message boxes a dialog opens, in order, and records each one; every other modal
// dialog runs for real. No box ever waits for a click, so a test cannot hang on one.

#include <deque>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>

namespace tavolen::test {

struct ShownBox {
    std::string text;
    std::string caption;
    long style = 0;
};

class ModalAnswers : public wxModalDialogHook {
public:
    ModalAnswers() { Register(); }
    ~ModalAnswers() override { Unregister(); }
    ModalAnswers(const ModalAnswers&) = delete;
    ModalAnswers& operator=(const ModalAnswers&) = delete;

    // The buttons the next boxes are answered with (wxID_YES, wxID_NO, ...). A box with no answer
    // queued gets wxID_OK if it has an OK button and is reported otherwise.
    void Queue(int answer) { m_answers.push_back(answer); }

    std::vector<ShownBox> boxes;

protected:
    int Enter(wxDialog* dialog) override
    {
        auto* box = dynamic_cast<wxMessageDialog*>(dialog);
        if (!box)
            return wxID_NONE;
        boxes.push_back(
            {box->GetMessage().utf8_string(), box->GetCaption().utf8_string(), box->GetMessageDialogStyle()});
        if (!m_answers.empty()) {
            const int answer = m_answers.front();
            m_answers.pop_front();
            return answer;
        }
        if (!(box->GetMessageDialogStyle() & wxOK))
            ADD_FAILURE() << "unexpected question: " << boxes.back().text;
        return wxID_OK;
    }
    void Exit(wxDialog*) override {}

private:
    std::deque<int> m_answers;
};

}  // namespace tavolen::test
