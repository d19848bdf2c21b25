#pragma once
// Values written as words in a file: a table of both, looked up either way.

#include <cstddef>
#include <optional>
#include <string_view>

namespace tavolen {

template <class T>
struct Word {
    T value;
    std::string_view word;
};

// The word for `value`; empty when the table has none.
template <class T, std::size_t N>
constexpr std::string_view WordFor(const Word<T> (&words)[N], T value)
{
    for (const Word<T>& known : words) {
        if (known.value == value)
            return known.word;
    }
    return {};
}

// The value `word` names; nothing for no word or an unknown one.
template <class T, std::size_t N, class Text>
constexpr std::optional<T> ValueNamed(const Word<T> (&words)[N], const std::optional<Text>& word)
{
    if (word) {
        for (const Word<T>& known : words) {
            if (*word == known.word)
                return known.value;
        }
    }
    return std::nullopt;
}

}  // namespace tavolen
