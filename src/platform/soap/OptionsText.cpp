/*
 * Picks one quoted value out of an options text by searching for the key, and moves on to the next
 * occurrence when a match turns out not to be a key with a value.
 */
#include "OptionsText_p.h"

namespace platform::soap {

QString optionValue(const char* options, QLatin1StringView key)
{
  if (!options)
    return {};
  const QString text = QString::fromUtf8(options);
  qsizetype from = 0;
  while ((from = text.indexOf(key, from)) >= 0) {
    // Keeps a key from matching the tail of a longer one, as ItemName would inside ArrayItemName.
    const bool startsWord = from == 0 || !text[from - 1].isLetterOrNumber();
    qsizetype pos = from + key.size();
    while (pos < text.size() && text[pos].isSpace())
      ++pos;
    if (startsWord && pos + 1 < text.size() && text[pos] == u'=' && text[pos + 1] == u'"') {
      // For [ReturnName="X"] the key starts at 1, pos is 11 and close is 14, so mid(13, 1) gives
      // X. The value ends at the next quote; there is no escape for one inside it.
      const qsizetype close = text.indexOf(u'"', pos + 2);
      if (close > 0)
        return text.mid(pos + 2, close - pos - 2);
    }
    from = pos;
  }
  return {};
}

}  // namespace platform::soap
