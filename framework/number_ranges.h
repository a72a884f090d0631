#pragma once
// Number ranges in right-to-left text: kept in their order beside Arabic words.

#include <string>
#include <string_view>

// s with a left-to-right mark (U+200E) before each number range ("15-49", "0-80+") that follows Arabic
// letters, and after its "+": without it a right-to-left layout takes the numbers for Arabic ones and shows
// the range backwards ("49-15"). The dictionary's texts get it as they are loaded; texts that put a range
// after words of the dictionary pass through it.
std::string NumberRangesInOrder(std::string_view s);
