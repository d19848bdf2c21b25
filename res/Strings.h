#pragma once
// Every text the windows show, in UTF-8: the string table, the dialog and menu texts, tooltips,
// messages and display formats. (The answer texts of a wrong answer belong to the check run.)
// The title with the version, kAppTitle, is generated into res/Version.h.
//
// The Japanese texts are the message ids of the program's gettext catalogs (po/). N_ marks the
// texts that are words, for xgettext; the windows look each one up in the catalog of the
// interface language (ui/InterfaceLanguage.h). Numbers, units and formats of numbers stay as
// they are in every language. A comment starting "TRANSLATORS:" goes into the template.

#include "res/Version.h"

#ifndef N_
#define N_(text) text
#endif

namespace tavolen::res {

// The string table, by IDS_ number; an unknown number gives "".
const char* LoadString(int id);

namespace text {

// String table entries.
inline constexpr char kVolumeTitle[] = N_("スピーカの音量設定 [Tavolen]");
inline constexpr char kOutOfMemory[] = N_(
    "動作に必要なメモリが確保出来ませんでした。\nアプリケーションを強制終了します。");
// Written in the style of the other messages; the file stays as it was before the attempt.
inline constexpr char kWriteFailed[] = N_("ファイルを書き込めませんでした。");
// A sound that had to be heard could not be played; a check asked this way is not counted.
inline constexpr char kNoSoundOutput[] = N_(
    "音声の出力先が見つからないため、音を鳴らせませんでした。\nスピーカの接続とサウンドの設定を確認して下さい。");
// TRANSLATORS: the output resamples to its own rate and drops what lies above half of it (%d: the
// rate, then the highest frequency it carries, both Hz); the question is not asked.
inline constexpr char kCannotCarryFormat[] = N_(
    "音声出力が %d Hz で動作しているため、この周波数の音は鳴らせません。\n鳴らせる周波数は %d Hz までです。");
// TRANSLATORS: before the first question above 14 kHz on a Bluetooth output (%s: the output's
// name); Yes goes on with the check, No asks nothing now.
inline constexpr char kWirelessOutputFormat[] = N_(
    "音声出力「%s」は Bluetooth などの無線でつながっています。\n"
    "無線のコーデックは最も高い音を削ったり歪ませたりすることが多いため、ここで見つかる限界は耳ではなく無線の限界かもしれません。有線の出力のほうが正しい値が得られます。\n"
    "\n"
    "このまま確認を続けますか？");
// TRANSLATORS: the output, where the results are shown (%s: its name, %d: its rate in Hz).
inline constexpr char kOutputFormat[] = N_("音声出力: %s (%d Hz)");
// TRANSLATORS: a highest frequency or an estimate (%d Hz) that reached the highest tone the output
// carries: the output stopped the check there, not the ears.
inline constexpr char kOutputLimitFormat[] = N_("%d Hz 以上 — 出力の限界");
// TRANSLATORS: the interval of an estimate at the output's limit, open at the top; keep the %d.
inline constexpr char kOpenIntervalFormat[] = N_("  (%d 〜)");

// TRANSLATORS: a hidden cancel button; Esc and the close box use it.
inline constexpr char kCancel[] = N_("ｷｬﾝｾﾙ");
inline constexpr char kOk[] = N_("OK");

// Main dialog.
inline constexpr char kFreqGroup[] = N_("現在の周波数");
// The same group while one ear is under test.
inline constexpr char kFreqGroupLeft[] = N_("現在の周波数 (左耳)");
inline constexpr char kFreqGroupRight[] = N_("現在の周波数 (右耳)");
inline constexpr char kManualGroup[] = N_("周波数手動設定");
inline constexpr char kSet8k[] = "8kHz";
inline constexpr char kSet16k[] = "16kHz";
inline constexpr char kUp1k[] = "+1kHz";
inline constexpr char kDown1k[] = "-1kHz";
inline constexpr char kUp100[] = "+100Hz";
inline constexpr char kDown100[] = "-100Hz";
inline constexpr char kUp10[] = "+10Hz";
inline constexpr char kDown10[] = "-10Hz";
inline constexpr char kCheckGroup[] = N_("可聴チェック");
inline constexpr char kStart[] = N_("チェック開始");
inline constexpr char kCountGroup[] = N_("音の鳴った回数");
inline constexpr char kCount1[] = "1";
inline constexpr char kCount2[] = "2";
inline constexpr char kCount3[] = "3";
inline constexpr char kCount4[] = "4";
inline constexpr char kCount5[] = "5";
// The answer buttons as a screen reader names them.
inline constexpr char kCountName1[] = N_("1回");
inline constexpr char kCountName2[] = N_("2回");
inline constexpr char kCountName3[] = N_("3回");
inline constexpr char kCountName4[] = N_("4回");
inline constexpr char kCountName5[] = N_("5回");
inline constexpr char kDontKnow[] = N_("分からない！");
inline constexpr char kHighestGroup[] = N_("最高可聴周波数");
// What a screen reader calls the mark over the frequency: right or wrong, after an answer.
inline constexpr char kVerdictName[] = N_("判定");
inline constexpr char kRateGroup[] = N_("正答率");
// The estimated limit: the frequency heard half the time, fitted to every answer of the run, and
// its 95 % interval; shown once the answers show hearing and the interval is finite at both ends
// (%d: Hz, rounded to 10). Until then one of the two placeholders says which is missing.
inline constexpr char kEstimateGroup[] = N_("推定される可聴限界 (95%信頼区間)");
// TRANSLATORS: the estimate and its interval in Hz; keep the three %d and the five-wide first one.
inline constexpr char kEstimateFormat[] = N_("%5d Hz  (%d 〜 %d Hz)");
inline constexpr char kNoEstimate[] = N_("----- Hz  (回答が集まると表示されます)");
inline constexpr char kNoHearingEvidence[] = N_("----- Hz  (音が聞こえたと言える回答がまだ足りません)");
inline constexpr char kReset[] = N_("初めからやり直す(&C)");
inline constexpr char kExit[] = N_("終了(&X)");

// Main menu.
// What a screen reader calls the menu strip.
inline constexpr char kMenuBarName[] = N_("メニュー");
inline constexpr char kMenuFile[] = N_("ファイル(&F)");
inline constexpr char kMenuMakeWave[] = N_("指定した周波数のWAVEファイルを作成する(&S)");
inline constexpr char kMenuHistory[] = N_("これまでの記録を見る(&R)");
inline constexpr char kMenuExit[] = N_("終了(&X)");
inline constexpr char kMenuSound[] = N_("サウンド(&S)");
inline constexpr char kMenuVolume[] = N_("音量の設定(&V)");
inline constexpr char kMenuAutoChange[] = N_("周波数を自動的に変える(&A)");
inline constexpr char kMenuContinuous[] = N_("現在の周波数で連続音を鳴らす(&C)");
inline constexpr char kMenuSilence[] = N_("無音データを鳴らす(ノイズチェック用) (&N)");
inline constexpr char kMenuEarBoth[] = N_("両耳(&B)");
inline constexpr char kMenuEarLeft[] = N_("左耳(&L)");
inline constexpr char kMenuEarRight[] = N_("右耳(&R)");
inline constexpr char kMenuStaircaseCheck[] = N_("段階チェック(&T)");
inline constexpr char kMenuPreciseCheck[] = N_("精密チェック(&P)");
inline constexpr char kMenuHelp[] = N_("ヘルプ(&H)");
inline constexpr char kMenuUsage[] = N_("使い方について(&U)");
inline constexpr char kMenuAbout[] = N_("Tavolenについて(&A)");

// TRANSLATORS: the tips have no width limit of their own: break long lines with \n as here.
// Main dialog tooltips. Line breaks are where the tips wrap.
inline constexpr char kTipSet8k[] = N_("周波数を8000 Hzに設定します。");
inline constexpr char kTipSet16k[] = N_("周波数を16000 Hzに設定します。");
inline constexpr char kTipUp1k[] = N_("周波数を1000 Hz上げます。\n\nキーボードの[Page Up]キーでも変更可能です。");
inline constexpr char kTipDown1k[] = N_("周波数を1000 Hz下げます。\n\nキーボードの[Page Down]キーでも変更可能です。");
inline constexpr char kTipUp100[] = N_("周波数を100 Hz上げます。\n\nキーボードの[↑]キーでも変更可能です。");
inline constexpr char kTipDown100[] = N_("周波数を100 Hz下げます。\n\nキーボードの[↓]キーでも変更可能です。");
inline constexpr char kTipUp10[] = N_("周波数を10 Hz上げます。\n\nキーボードの[→]キーでも変更可能です。");
inline constexpr char kTipDown10[] = N_("周波数を10 Hz下げます。\n\nキーボードの[←]キーでも変更可能です。");
inline constexpr char kTipStart[] = N_("現在表示されている周波数のチェックを開始します。\n\nキーボードの[+]キー, "
                                       "[Enter]キー, またはスペースキーでも開始出来ます。");
inline constexpr char kTipCount1[] = N_(
    "音が 1回だけ 鳴ったときは、このボタンを押して下さい。 \n\nキーボードの[1]キーでも選択出来ます。");
inline constexpr char kTipCount2[] = N_(
    "音が 2回 鳴ったときは、このボタンを押して下さい。 \n\nキーボードの[2]キーでも選択出来ます。");
inline constexpr char kTipCount3[] = N_(
    "音が 3回 鳴ったときは、このボタンを押して下さい。 \n\nキーボードの[3]キーでも選択出来ます。");
inline constexpr char kTipCount4[] = N_(
    "音が 4回 鳴ったときは、このボタンを押して下さい。 \n\nキーボードの[4]キーでも選択出来ます。");
inline constexpr char kTipCount5[] = N_(
    "音が 5回 鳴ったときは、このボタンを押して下さい。 \n\nキーボードの[5]キーでも選択出来ます。");
inline constexpr char kTipDontKnow[] = N_("音が何度鳴ったか分からないときは、このボタンを押して下さい。 "
                                          "\n\nキーボードの[0]キーまたは[-]キーでも選択出来ます。");
// Start over is bound to the C key (Home sets 8 kHz), so that is the key the tip names.
inline constexpr char kTipReset[] = N_(
    "現在の記録や設定をリセットし、起動時の状態へ戻ります。\n\nキーボードの[C]キーでも選択出来ます。");
inline constexpr char kTipExit[] = N_("プログラムを終了します。\n\nキーボードの[ESC]キーでも選択出来ます。");

// Results panel formats (printf).
inline constexpr char kFrequencyFormat[] = "%5d Hz";
inline constexpr char kNoFrequency[] = "----- Hz";
inline constexpr char kRateFormat[] = "%3.1f %%";
inline constexpr char kNoRate[] = "---.- %";

// Results window: the picture of the run.
inline constexpr char kResultsTitle[] = N_("チェックの経過 [Tavolen]");
inline constexpr char kPlotFrequencyAxis[] = N_("周波数 (Hz)");
inline constexpr char kPlotQuestionAxis[] = N_("問題");
inline constexpr char kPlotRight[] = N_("正解");
inline constexpr char kPlotWrong[] = N_("不正解");
inline constexpr char kPlotDontKnow[] = N_("分からない");
inline constexpr char kPlotHighest[] = N_("最高可聴周波数");
inline constexpr char kPlotEstimate[] = N_("推定可聴限界と95%区間");
inline constexpr char kResultsSavePng[] = N_("PNG形式で保存(&P)");
inline constexpr char kResultsSaveSvg[] = N_("SVG形式で保存(&S)");
inline constexpr char kResultsClose[] = N_("閉じる");
inline constexpr char kResultsPngFilter[] = N_("PNG画像 (*.png)|*.png");
inline constexpr char kResultsSvgFilter[] = N_("SVG画像 (*.svg)|*.svg");
inline constexpr char kMenuResults[] = N_("チェックの経過をグラフで表示する(&G)");

// Answer dialog.
inline constexpr char kAnswerCaption[] = N_("いまの問題の正解は…");
inline constexpr char kAnswerTitleFormat[] = N_("%d Hzのチェック");
inline constexpr char kPatternGroup[] = N_("いま鳴った音のパターン");
// TRANSLATORS: ○ and ＿ are the marks of the pattern line above the legend: use the marks
// the pattern line is translated with.
inline constexpr char kPatternLegend[] = N_("○: 有音部 (200 ms), ＿: 無音部 (200ms)");
// TRANSLATORS: the marks of the pattern line, each with the space that follows it.
inline constexpr char kPatternToneMark[] = N_("○　");
inline constexpr char kPatternSilenceMark[] = N_("＿　");
// The pattern as a screen reader speaks it: a word for each 200 ms, and what joins them.
inline constexpr char kPatternToneWord[] = N_("音");
inline constexpr char kPatternSilenceWord[] = N_("無音");
inline constexpr char kPatternWordSeparator[] = N_("、");

// Speaker volume dialog.
inline constexpr char kVolumeFinish[] = N_("音量調整の完了(&E)");
inline constexpr char kSliderText[] = "Slider1";
inline constexpr char kPlaySample[] = N_("サンプルサウンドの再生(&P)");
// TRANSLATORS: one line that is never wrapped; keep it short.
inline constexpr char kVolumeInstruction[] = N_(
    "可聴域チェックの前に、お使いのスピーカに合わせて音量を調整して下さい。");
inline constexpr char kVolumeCurrent[] = N_("現在の音量設定");
inline constexpr char kPercent0[] = "0 %";
inline constexpr char kPercent100[] = "100 %";
inline constexpr char kPercent50[] = "50 %";
inline constexpr char kVolumeGroup[] = N_("スピーカの音量調整");
inline constexpr char kPercentSign[] = "%";
inline constexpr char kVolumeWarning[] = N_("音量の上げすぎには十分注意して下さい。");

// WAVE file dialog.
inline constexpr char kToneFileCaption[] = N_("指定した周波数のWAVEファイルを作成する");
inline constexpr char kToneFade[] = N_("フェイドイン/アウトする");
inline constexpr char kTonePreview[] = N_("視聴(&P)");
inline constexpr char kToneSave[] = N_("WAVEファイル作成 (&C)");
// TRANSLATORS: a label of about five Latin letters' width before the frequency box.
inline constexpr char kToneFrequencyLabel[] = N_("周波数");
inline constexpr char kToneHz[] = "Hz";
inline constexpr char kToneInitialFrequency[] = "440.0";
inline constexpr char kToneBadFrequency[] = N_("指定された周波数のWAVEファイルは作成出来ません。");
inline constexpr char kToneCannotOpen[] = N_("ファイルを書き込み用にオープン出来ません。");
// TRANSLATORS: %s is the folder. The file there could be written, but a save that could leave it
// half old, half new if interrupted is not done; a new file beside it is the only safe way.
inline constexpr char kSaveFolderLockedFormat[] = N_(
    "フォルダ「%s」には新しいファイルを作れないため、保存出来ません。\n"
    "別のフォルダに保存するか、このフォルダに書き込めるようにすると保存出来ます。");
inline constexpr char kToneDefaultExtension[] = "wav";
inline constexpr char kToneInitialName[] = "*.wav";
inline constexpr char kToneSaveTitle[] = N_("名前を付けて保存");
// The save dialog's own overwrite check sees only the typed name, so the program asks for the
// name it will really write (%s: the full path).
inline constexpr char kToneOverwriteFormat[] = N_("%s は既に存在します。\n上書きしますか?");
// Two file types; each description ends in a blank.
inline constexpr char kToneFilter[] =
    // TRANSLATORS: translate only the two descriptions; keep every "|" and the patterns *.wav and *.*.
    N_("WAVEファイル (PCM, mono, 16 bits, 48 kHz, 2 sec) |*.wav|全てのファイル (*.*) |*.*");

// Choosing the ear.
inline constexpr char kEarChangeQuestion[] = N_(
    "耳を切り替えると、いまのチェックの記録はリセットされ、初めからやり直しになります。\n切り替えますか?");
inline constexpr char kEarSaveFailed[] = N_(
    "耳の設定を保存出来ませんでした。\n次回の起動時には、この設定は使われません。");

// Choosing the kind of check, and the end of a precise check.
inline constexpr char kKindChangeQuestion[] = N_(
    "チェックの種類を切り替えると、いまのチェックの記録はリセットされ、初めからやり直しになります。\n切り替えますか?");
inline constexpr char kKindSaveFailed[] = N_(
    "チェックの種類の設定を保存出来ませんでした。\n次回の起動時には、この設定は使われません。");
inline constexpr char kPreciseEndedNarrow[] = N_("精密チェックが終わりました。\n"
                                                 "推定される可聴限界を、前後 200 Hz より狭い区間に絞り込めました。\n"
                                                 "新しいチェックは「初めからやり直す」で始まります。");
inline constexpr char kPreciseEndedAllQuestions[] = N_(
    "精密チェックが終わりました。\n100 問に答えました。\n新しいチェックは「初めからやり直す」で始まります。");

// Headphones notice, before the first question of a run for one ear.
inline constexpr char kHeadphonesCaption[] = N_("ヘッドホンの確認");
inline constexpr char kHeadphonesLeft[] = N_("これから左耳だけをチェックします。");
inline constexpr char kHeadphonesRight[] = N_("これから右耳だけをチェックします。");
inline constexpr char kHeadphonesNotice[] =
    // TRANSLATORS: two lines of about 45 Latin letters each; keep the line break.
    N_("片耳ずつのチェックにはヘッドホンが必要です。\nヘッドホンの左右を正しく装着して下さい。");
inline constexpr char kHeadphonesHint[] = N_("確認の音は、まず左から、次に右から聞こえます。");
inline constexpr char kPlayLeftRight[] = N_("左右確認の音を鳴らす(&P)");
inline constexpr char kHeadphonesStart[] = N_("チェック開始(&S)");
inline constexpr char kLeftRightFailed[] = N_("確認の音を鳴らせませんでした。\n音の出力先を確かめて下さい。");

// About dialog.
inline constexpr char kAboutCaption[] = N_("Tavolenについて");
inline constexpr char kAboutNotice[] = N_("Tavolen 開発チーム");

// History window.
inline constexpr char kHistoryCaption[] = N_("これまでの記録 [Tavolen]");
inline constexpr char kHistoryDelete[] = N_("選択した記録を削除(&D)");
inline constexpr char kHistoryDeleteAll[] = N_("すべて削除(&A)");
inline constexpr char kHistoryExportSelected[] = N_("選択した記録をCSVに書き出す(&E)");
inline constexpr char kHistoryExportAll[] = N_("すべてCSVに書き出す(&S)");
inline constexpr char kHistoryClose[] = N_("閉じる(&X)");
// Columns of the list of runs, then of the list of one run's questions.
inline constexpr char kHistoryColumnDate[] = N_("日時");
inline constexpr char kHistoryColumnAnswers[] = N_("回答数");
inline constexpr char kHistoryColumnHighest[] = N_("最高可聴周波数");
inline constexpr char kHistoryColumnEstimate[] = N_("推定値");
inline constexpr char kHistoryColumnOutput[] = N_("出力");
inline constexpr char kHistoryColumnEar[] = N_("耳");
inline constexpr char kHistoryEarBoth[] = N_("両耳");
inline constexpr char kHistoryEarLeft[] = N_("左耳");
inline constexpr char kHistoryEarRight[] = N_("右耳");
inline constexpr char kHistoryEarNotKept[] = N_("耳の記録なし");
inline constexpr char kHistoryColumnKind[] = N_("種類");
inline constexpr char kHistoryKindStaircase[] = N_("段階");
inline constexpr char kHistoryKindPrecise[] = N_("精密");
// TRANSLATORS: the column of question numbers, a narrow one.
inline constexpr char kHistoryColumnNumber[] = N_("問");
inline constexpr char kHistoryColumnTime[] = N_("時刻");
inline constexpr char kHistoryColumnFrequency[] = N_("周波数");
inline constexpr char kHistoryColumnTones[] = N_("鳴った回数");
inline constexpr char kHistoryColumnPattern[] = N_("パターン");
inline constexpr char kHistoryColumnAnswer[] = N_("回答");
inline constexpr char kHistoryColumnRight[] = N_("正誤");
inline constexpr char kHistoryHzFormat[] = "%d Hz";
inline constexpr char kHistoryOutputFormat[] = "%s (%d Hz)";
inline constexpr char kHistoryEstimateFormat[] = "%.0f Hz";
// TRANSLATORS: the estimate and its interval in Hz; keep the three %.0f.
inline constexpr char kHistoryIntervalFormat[] = N_("%.0f Hz (%.0f〜%.0f)");
inline constexpr char kHistoryUnknown[] = "−";
inline constexpr char kHistoryDontKnow[] = N_("分からない");
// TRANSLATORS: the Right column of a question answered right or wrong: marks or short words.
inline constexpr char kHistoryRight[] = N_("○");
inline constexpr char kHistoryWrong[] = N_("×");
inline constexpr char kHistoryEmpty[] = N_("記録はまだありません。");
inline constexpr char kHistoryPlotLegend[] = N_("最高可聴周波数 (線), 推定値 (点)");
inline constexpr char kHistoryConfirmDeleteFormat[] = N_(
    "選択した %d 件の記録を削除します。\n元に戻すことはできません。よろしいですか?");
inline constexpr char kHistoryConfirmDeleteAllFormat[] = N_(
    "すべての記録 (%d 件) を削除します。\n元に戻すことはできません。よろしいですか?");
inline constexpr char kHistoryExportTitle[] = N_("CSVファイルに書き出す");
inline constexpr char kHistoryExportName[] = "tavolen-history.csv";
inline constexpr char kHistoryExportExtension[] = "csv";
// TRANSLATORS: translate only the two descriptions; keep every "|" and the patterns *.csv and *.*.
inline constexpr char kHistoryExportFilter[] = N_("CSVファイル (*.csv) |*.csv|全てのファイル (*.*) |*.*");
inline constexpr char kHistoryViewOnlyNewer[] = N_(
    "この記録は新しいバージョンのTavolenで作られたため、表示のみできます。");
inline constexpr char kHistoryViewOnly[] = N_("この記録には書き込めないため、表示のみできます。");
inline constexpr char kHistoryUnavailableFormat[] = N_("記録を開けません: %s");
// TRANSLATORS: %d is how many runs and questions of the file were left out because their values
// cannot be (a tone count of 99, an infinite frequency); the file keeps them as they are.
inline constexpr char kHistorySkippedFormat[] = N_("ありえない値を含む記録 %d 件は表示していません。");
inline constexpr char kHistoryReadFailedFormat[] = N_("記録を読み込めませんでした。\n\n%s");
inline constexpr char kHistoryChangeFailedFormat[] = N_("記録を変更できませんでした。\n\n%s");
// Told once by the main window, after the answer has been handled; the check goes on.
inline constexpr char kHistoryCannotWriteFormat[] = N_(
    "これまでの記録を保存できません。チェックはこのまま続けられますが、結果は記録に残りません。\n\n%s");
inline constexpr char kHistoryMovedAsideFormat[] = N_(
    "記録のファイルが壊れていたため、別の名前で残し、新しい記録を始めました。\n\n古いファイル: %s");
inline constexpr char kHistoryNewerFormat[] = N_("記録のファイルは新しいバージョンのTavolenで作られています。表示はでき"
                                                 "ますが、このチェックの結果は記録に残りません。\n\n%s");
// Command line, on the terminal before any window: Japanese under a Japanese locale, English
// otherwise. They are printed before any catalog is loaded, so they are not in the catalogs and
// app/CommandLine.cpp chooses by LC_ALL, LC_MESSAGES and LANG itself.
inline constexpr char kUsage[] = "使い方: tavolen [--help] [--version] [GTK のオプション]\n"
                                 "Tavolen 可聴域チェック: スピーカから聞こえるいちばん高い音の周波数を調べます。\n"
                                 "  -h, --help     この説明を表示して終了します\n"
                                 "      --version  バージョンを表示して終了します\n"
                                 "そのほかのオプションは GTK が受け取ります (例: --display=:1)。\n";
inline constexpr char kUsageEnglish[] =
    "Usage: tavolen [--help] [--version] [GTK options]\n"
    "Tavolen, a hearing-range checker: the highest tone you can still hear through the speakers.\n"
    "  -h, --help     show this help and exit\n"
    "      --version  show the version and exit\n"
    "Other options are taken by GTK (for example --display=:1).\n";
inline constexpr char kNoDesktop[] =
    "tavolen: グラフィカルなデスクトップに接続できません。Tavolen はデスクトップ上で動くプログラムです。\n";
inline constexpr char kNoDesktopEnglish[] =
    "tavolen: cannot connect to a graphical desktop; Tavolen runs on one (is DISPLAY or WAYLAND_DISPLAY set?)\n";

}  // namespace text
}  // namespace tavolen::res
