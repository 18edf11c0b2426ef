#pragma once

#include <QtGlobal>

// Bounds that keep a hostile or broken answer from taking unbounded time or memory.
namespace platform::soap::limits {

// The longest name, attribute value, comment or other single item of markup read.
inline constexpr qsizetype maxMarkupBytes = 4 * 1024 * 1024;
// The most distinct names (element and attribute names with their namespace, and namespace
// declarations) one message may bring; each is kept while the message is read.
inline constexpr qsizetype maxNamesPerMessage = 65536;
// The most items read into one array.
inline constexpr int maxArrayItems = 100000;
// The largest answer TSoapClient accepts unless told otherwise.
inline constexpr qint64 defaultMaxAnswerBytes = 64 * 1024 * 1024;
// The longest text an error carries in what(); longer texts are cut (a fault keeps its whole
// text in faultString()).
inline constexpr qsizetype maxErrorTextChars = 4096;

}  // namespace platform::soap::limits
