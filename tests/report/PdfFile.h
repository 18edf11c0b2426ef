#pragma once

#include <QSizeF>
#include <QString>
#include <QStringList>

/// A PDF file as poppler-utils read it back.
class PdfFile {
public:
    explicit PdfFile(QString path);

    int pageCount() const;
    /// The size of a page (counted from 1) in points, as its media box gives it.
    QSizeF pageSize(int page) const;
    /// The text of a page, its lines laid out as printed.
    QString text(int page) const;
    int imageCount() const;

private:
    QString run(const QString& tool, QStringList arguments, const QStringList& afterFile = {}) const;

    QString path_;
};
