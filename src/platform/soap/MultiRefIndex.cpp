#include "MultiRefIndex_p.h"

#include "ESoapError.h"
#include "XmlCursor_p.h"

namespace platform::soap {

namespace {

// Values read through hrefs, in bytes, per byte of the message: many hrefs to one large value
// would otherwise read it over and over.
constexpr qsizetype maxRereadFactor = 4;
constexpr qsizetype rereadAllowance = 1024 * 1024;

}  // namespace

QByteArray MultiRefIndex::fragment(QStringView id)
{
  if (!built_)
    build();
  const QByteArray found = fragments_.value(id.toString());
  handedOut_ += found.size();
  if (handedOut_ > maxRereadFactor * message_.size() + rereadAllowance)
    throw ESoapError(QStringLiteral("the href references read more than %1 times the size of the message")
                         .arg(maxRereadFactor));
  return found;
}

void MultiRefIndex::build()
{
  built_ = true;
  XmlCursor cursor(message_);
  cursor.enterRoot();
  collect(cursor);
}

// Walks the children of the current element, depth first; nesting is bounded by the cursor.
void MultiRefIndex::collect(XmlCursor& cursor)
{
  while (cursor.nextChild()) {
    const QString id = cursor.attribute(u"id");
    if (id.isEmpty())
      collect(cursor);
    else
      fragments_.insert(id, cursor.readElementXml());
  }
}

}  // namespace platform::soap
