#pragma once
// Every text the windows show, in UTF-8: the string table, the dialog and menu texts, tooltips,
// messages and display formats. (The answer texts of a wrong answer belong to the check run.)

namespace tavolen::res {

// The string table, by IDS_ number; an unknown number gives "".
const char* LoadString(int id);

namespace text {

// String table entries.
inline constexpr char kAppTitle[] = "Tavolen ver 1.010";
inline constexpr char kVolumeTitle[] = "スピーカの音量設定 [Tavolen]";
inline constexpr char kOutOfMemory[] =
    "動作に必要なメモリが確保出来ませんでした。\nアプリケーションを強制終了します。";
// Written in the style of the other messages; the file stays as it was before the attempt.
inline constexpr char kWriteFailed[] = "ファイルを書き込めませんでした。";
// A sound that had to be heard could not be played; a check asked this way is not counted.
inline constexpr char kNoSoundOutput[] =
    "音声の出力先が見つからないため、音を鳴らせませんでした。\nスピーカの接続とサウンドの設定を確認して下さい。";
// The output resamples to its own rate and drops what lies above half of it (%d: the rate, then
// the highest frequency it carries, both Hz); the question is not asked.
inline constexpr char kCannotCarryFormat[] =
    "音声出力が %d Hz で動作しているため、この周波数の音は鳴らせません。\n鳴らせる周波数は %d Hz までです。";

inline constexpr char kCancel[] = "ｷｬﾝｾﾙ";
inline constexpr char kOk[] = "OK";

// Main dialog.
inline constexpr char kFreqGroup[] = "現在の周波数";
inline constexpr char kManualGroup[] = "周波数手動設定";
inline constexpr char kSet8k[] = "8kHz";
inline constexpr char kSet16k[] = "16kHz";
inline constexpr char kUp1k[] = "+1kHz";
inline constexpr char kDown1k[] = "-1kHz";
inline constexpr char kUp100[] = "+100Hz";
inline constexpr char kDown100[] = "-100Hz";
inline constexpr char kUp10[] = "+10Hz";
inline constexpr char kDown10[] = "-10Hz";
inline constexpr char kCheckGroup[] = "可聴チェック";
inline constexpr char kStart[] = "チェック開始";
inline constexpr char kCountGroup[] = "音の鳴った回数";
inline constexpr char kCount1[] = "1";
inline constexpr char kCount2[] = "2";
inline constexpr char kCount3[] = "3";
inline constexpr char kCount4[] = "4";
inline constexpr char kCount5[] = "5";
inline constexpr char kDontKnow[] = "分からない！";
inline constexpr char kHighestGroup[] = "最高可聴周波数";
inline constexpr char kRateGroup[] = "正答率";
// The estimated limit: the frequency heard half the time, fitted to every answer of the run, and
// its 95 % interval; shown once the interval is finite at both ends (%d: Hz, rounded to 10).
inline constexpr char kEstimateGroup[] = "推定される可聴限界 (95%信頼区間)";
inline constexpr char kEstimateFormat[] = "%5d Hz  (%d 〜 %d Hz)";
inline constexpr char kNoEstimate[] = "----- Hz  (回答が集まると表示されます)";
inline constexpr char kReset[] = "初めからやり直す(&C)";
inline constexpr char kExit[] = "終了(&X)";

// Main menu.
inline constexpr char kMenuFile[] = "ファイル(&F)";
inline constexpr char kMenuMakeWave[] = "指定した周波数のWAVEファイルを作成する(&S)";
inline constexpr char kMenuExit[] = "終了(&X)";
inline constexpr char kMenuSound[] = "サウンド(&S)";
inline constexpr char kMenuVolume[] = "音量の設定(&V)";
inline constexpr char kMenuAutoChange[] = "周波数を自動的に変える(&A)";
inline constexpr char kMenuContinuous[] = "現在の周波数で連続音を鳴らす(&C)";
inline constexpr char kMenuSilence[] = "無音データを鳴らす(ノイズチェック用) (&N)";
inline constexpr char kMenuHelp[] = "ヘルプ(&H)";
inline constexpr char kMenuUsage[] = "使い方について(&U)";
inline constexpr char kMenuAbout[] = "Tavolenについて(&A)";

// Main dialog tooltips. Line breaks are where the tips wrap.
inline constexpr char kTipSet8k[] = "周波数を8000 Hzに設定します。";
inline constexpr char kTipSet16k[] = "周波数を16000 Hzに設定します。";
inline constexpr char kTipUp1k[] = "周波数を1000 Hz上げます。\n\nキーボードの[Page Up]キーでも変更可能です。";
inline constexpr char kTipDown1k[] = "周波数を1000 Hz下げます。\n\nキーボードの[Page Down]キーでも変更可能です。";
inline constexpr char kTipUp100[] = "周波数を100 Hz上げます。\n\nキーボードの[↑]キーでも変更可能です。";
inline constexpr char kTipDown100[] = "周波数を100 Hz下げます。\n\nキーボードの[↓]キーでも変更可能です。";
inline constexpr char kTipUp10[] = "周波数を10 Hz上げます。\n\nキーボードの[→]キーでも変更可能です。";
inline constexpr char kTipDown10[] = "周波数を10 Hz下げます。\n\nキーボードの[←]キーでも変更可能です。";
inline constexpr char kTipStart[] =
    "現在表示されている周波数のチェックを開始します。\n\nキーボードの[+]キー, [Enter]キー, またはスペースキーでも開始出来ます。";
inline constexpr char kTipCount1[] = "音が 1回だけ 鳴ったときは、このボタンを押して下さい。 \n\nキーボードの[1]キーでも選択出来ます。";
inline constexpr char kTipCount2[] = "音が 2回 鳴ったときは、このボタンを押して下さい。 \n\nキーボードの[2]キーでも選択出来ます。";
inline constexpr char kTipCount3[] = "音が 3回 鳴ったときは、このボタンを押して下さい。 \n\nキーボードの[3]キーでも選択出来ます。";
inline constexpr char kTipCount4[] = "音が 4回 鳴ったときは、このボタンを押して下さい。 \n\nキーボードの[4]キーでも選択出来ます。";
inline constexpr char kTipCount5[] = "音が 5回 鳴ったときは、このボタンを押して下さい。 \n\nキーボードの[5]キーでも選択出来ます。";
inline constexpr char kTipDontKnow[] =
    "音が何度鳴ったか分からないときは、このボタンを押して下さい。 \n\nキーボードの[0]キーまたは[-]キーでも選択出来ます。";
// Start over is bound to the C key (Home sets 8 kHz), so that is the key the tip names.
inline constexpr char kTipReset[] = "現在の記録や設定をリセットし、起動時の状態へ戻ります。\n\nキーボードの[C]キーでも選択出来ます。";
inline constexpr char kTipExit[] = "プログラムを終了します。\n\nキーボードの[ESC]キーでも選択出来ます。";

// Results panel formats (printf).
inline constexpr char kFrequencyFormat[] = "%5d Hz";
inline constexpr char kNoFrequency[] = "----- Hz";
inline constexpr char kRateFormat[] = "%3.1f %%";
inline constexpr char kNoRate[] = "---.- %";

// Results window: the picture of the run.
inline constexpr char kResultsTitle[] = "チェックの経過 [Tavolen]";
inline constexpr char kPlotFrequencyAxis[] = "周波数 (Hz)";
inline constexpr char kPlotQuestionAxis[] = "問題";
inline constexpr char kPlotRight[] = "正解";
inline constexpr char kPlotWrong[] = "不正解";
inline constexpr char kPlotDontKnow[] = "分からない";
inline constexpr char kPlotHighest[] = "最高可聴周波数";
inline constexpr char kPlotEstimate[] = "推定可聴限界と95%区間";
inline constexpr char kResultsSavePng[] = "PNG形式で保存(&P)";
inline constexpr char kResultsSaveSvg[] = "SVG形式で保存(&S)";
inline constexpr char kResultsClose[] = "閉じる";
inline constexpr char kResultsPngFilter[] = "PNG画像 (*.png)|*.png";
inline constexpr char kResultsSvgFilter[] = "SVG画像 (*.svg)|*.svg";
inline constexpr char kMenuResults[] = "チェックの経過をグラフで表示する(&G)";

// Answer dialog.
inline constexpr char kAnswerCaption[] = "いまの問題の正解は…";
inline constexpr char kAnswerTitleFormat[] = "%d Hzのチェック";
inline constexpr char kPatternGroup[] = "いま鳴った音のパターン";
inline constexpr char kPatternLegend[] = "○: 有音部 (200 ms), ＿: 無音部 (200ms)";

// Speaker volume dialog.
inline constexpr char kVolumeFinish[] = "音量調整の完了(&E)";
inline constexpr char kSliderText[] = "Slider1";
inline constexpr char kPlaySample[] = "サンプルサウンドの再生(&P)";
inline constexpr char kVolumeInstruction[] = "可聴域チェックの前に、お使いのスピーカに合わせて音量を調整して下さい。";
inline constexpr char kVolumeCurrent[] = "現在の音量設定";
inline constexpr char kPercent0[] = "0 %";
inline constexpr char kPercent100[] = "100 %";
inline constexpr char kPercent50[] = "50 %";
inline constexpr char kVolumeGroup[] = "スピーカの音量調整";
inline constexpr char kPercentSign[] = "%";
inline constexpr char kVolumeWarning[] = "音量の上げすぎには十分注意して下さい。";

// WAVE file dialog.
inline constexpr char kToneFileCaption[] = "指定した周波数のWAVEファイルを作成する";
inline constexpr char kToneFade[] = "フェイドイン/アウトする";
inline constexpr char kTonePreview[] = "視聴(&P)";
inline constexpr char kToneSave[] = "WAVEファイル作成 (&C)";
inline constexpr char kToneFrequencyLabel[] = "周波数";
inline constexpr char kToneHz[] = "Hz";
inline constexpr char kToneInitialFrequency[] = "440.0";
inline constexpr char kToneBadFrequency[] = "指定された周波数のWAVEファイルは作成出来ません。";
inline constexpr char kToneCannotOpen[] = "ファイルを書き込み用にオープン出来ません。";
inline constexpr char kToneDefaultExtension[] = "wav";
inline constexpr char kToneInitialName[] = "*.wav";
inline constexpr char kToneSaveTitle[] = "名前を付けて保存";
// The save dialog's own overwrite check sees only the typed name, so the program asks for the
// name it will really write (%s: the full path).
inline constexpr char kToneOverwriteFormat[] = "%s は既に存在します。\n上書きしますか?";
// Two file types; each description ends in a blank.
inline constexpr char kToneFilter[] =
    "WAVEファイル (PCM, mono, 16 bits, 48 kHz, 2 sec) |*.wav|全てのファイル (*.*) |*.*";

// About dialog.
inline constexpr char kAboutCaption[] = "Tavolenについて";
inline constexpr char kAboutNotice[] = "Tavolen 開発チーム";

}  // namespace text
}  // namespace tavolen::res
