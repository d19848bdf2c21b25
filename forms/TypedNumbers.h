#pragma once
// The numbers the dialogs read from what was typed into their edit boxes (UTF-8 text).

#include <string>

namespace tavolen::forms {

// The WAVE file dialog's frequency, read as strtod reads it in the C locale: the decimal separator
// is always the point, whatever locale the program runs in; text that is no number gives 0.
double ReadFrequencyText(const std::string& text);

// The volume dialog's percentage, read as atoi reads it (leading white space, an optional sign,
// the digits up to the first other character, none at all giving 0) and clamped to 0..100.
int PercentOfText(const std::string& text);

}  // namespace tavolen::forms
