/*
 * Measures how far a text colour stands out from its background and shifts its lightness when that
 * is too little. ReadableOn converts the colour to hue, saturation and lightness, then tries
 * lightness values ever further from the original, converting each back to RGB to measure its
 * contrast.
 */
#include "ui/Contrast.h"

#include <algorithm>
#include <cmath>

namespace tavolen::ui {
namespace {

double Linear(unsigned char channel)
{
    const double c = channel / 255.0;
    // Channels 0 to 10 take the straight part of the curve (10 / 255 is about 0.0392), 11 and up
    // the power.
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

struct Hsl {
    double h, s, l;  // hue in turns (0..1), saturation and lightness 0..1
};

Hsl ToHsl(const wxColour& c)
{
    const double r = c.Red() / 255.0, g = c.Green() / 255.0, b = c.Blue() / 255.0;
    const double high = std::max({r, g, b}), low = std::min({r, g, b});
    Hsl hsl{0, 0, (high + low) / 2};
    const double d = high - low;
    // A grey has no hue and would divide by zero, so it keeps hue and saturation 0. Pure blue
    // gives lightness 0.5, saturation 1 and hue 4/6.
    if (d > 0) {
        hsl.s = d / (1 - std::abs(2 * hsl.l - 1));
        if (high == r)
            hsl.h = std::fmod((g - b) / d + 6, 6) / 6;
        else if (high == g)
            hsl.h = ((b - r) / d + 2) / 6;
        else
            hsl.h = ((r - g) / d + 4) / 6;
    }
    return hsl;
}

wxColour FromHsl(const Hsl& hsl)
{
    const double chroma = (1 - std::abs(2 * hsl.l - 1)) * hsl.s;
    const double h = hsl.h * 6;
    const double x = chroma * (1 - std::abs(std::fmod(h, 2) - 1));
    double r = 0, g = 0, b = 0;
    if (h < 1) {
        r = chroma;
        g = x;
    } else if (h < 2) {
        r = x;
        g = chroma;
    } else if (h < 3) {
        g = chroma;
        b = x;
    } else if (h < 4) {
        g = x;
        b = chroma;
    } else if (h < 5) {
        r = x;
        b = chroma;
    } else {
        r = chroma;
        b = x;
    }
    const double m = hsl.l - chroma / 2;
    auto channel = [m](double v) { return static_cast<unsigned char>(std::lround(std::clamp(v + m, 0.0, 1.0) * 255)); };
    return wxColour(channel(r), channel(g), channel(b));
}

}  // namespace

double RelativeLuminance(const wxColour& c)
{
    return 0.2126 * Linear(c.Red()) + 0.7152 * Linear(c.Green()) + 0.0722 * Linear(c.Blue());
}

double ContrastRatio(const wxColour& a, const wxColour& b)
{
    const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

wxColour ReadableOn(const wxColour& colour, const wxColour& background, double ratio)
{
    if (ContrastRatio(colour, background) >= ratio)
        return colour;
    // Of the colours of the same hue and saturation, the one nearest in lightness that reaches the
    // ratio: lighter on a dark theme's background, darker on a light one. A mid grey may allow
    // neither, and then the one that stands out most is taken.
    const Hsl hsl = ToHsl(colour);
    wxColour best = colour;
    double bestRatio = ContrastRatio(colour, background);
    // Steps of 0.01, lighter before darker at equal distance, so 100 of them cover the whole range
    // from any start. Black on black with ratio 4.5 fails at 0.45 (about 4.4) and returns grey 117
    // at 0.46 (about 4.56).
    for (int step = 1; step <= 100; ++step) {
        for (double lightness : {hsl.l + step / 100.0, hsl.l - step / 100.0}) {
            if (lightness < 0 || lightness > 1)
                continue;
            const wxColour candidate = FromHsl({hsl.h, hsl.s, lightness});
            const double r = ContrastRatio(candidate, background);
            if (r >= ratio)
                return candidate;
            if (r > bestRatio) {
                best = candidate;
                bestRatio = r;
            }
        }
    }
    return best;
}

}  // namespace tavolen::ui
