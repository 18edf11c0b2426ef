#pragma once

#include <QString>
#include <QStringList>

#include "DbExport.h"

namespace platform::db {

/// A name=value list: lookups by name (case-insensitive) return the first matching line.
class DB_EXPORT ParamList {
public:
    ParamList() = default;
    explicit ParamList(QStringList lines) : lines_(std::move(lines)) {}

    /// Replaces the list by the lines of `text` (CR LF, LF or CR separated); an empty text empties it.
    void setText(const QString& text);
    QString text() const;
    const QStringList& lines() const { return lines_; }
    void append(const QString& name, const QString& value) { lines_ << name + '=' + value; }

    bool contains(const QString& name) const { return indexOf(name) >= 0; }
    /// The value of the first line named `name`, or an empty text.
    QString value(const QString& name) const;

private:
    int indexOf(const QString& name) const;
    QStringList lines_;
};

} // namespace platform::db
