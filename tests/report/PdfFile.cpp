/*
 * Reads facts about a PDF by running the poppler-utils command-line tools and parsing what they
 * print. The object keeps only the path: each query starts a new process through run, so it sees
 * the file as it is at that moment, and a tool that fails ends in an exception.
 */
#include "PdfFile.h"

#include <QProcess>
#include <QRegularExpression>

#include <algorithm>
#include <stdexcept>

PdfFile::PdfFile(QString path) : path_(std::move(path)) {}

// Puts the file between the options and afterFile, as in "pdftotext -layout -f 1 -l 1 file -",
// where the output name must follow the input.
QString PdfFile::run(const QString& tool, QStringList arguments, const QStringList& afterFile) const
{
    QProcess process;
    arguments << path_ << afterFile;
    process.start(tool, arguments);
    // waitForFinished also returns false when the tool could not be started or exceeds Qt's
    // default wait of 30 seconds.
    if (!process.waitForFinished() || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw std::runtime_error((tool + QStringLiteral(" failed (poppler-utils installed?): ")).toStdString()
                                 + process.readAllStandardError().toStdString());
    return QString::fromUtf8(process.readAllStandardOutput());
}

int PdfFile::pageCount() const
{
    const auto match = QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)$"), QRegularExpression::MultilineOption)
                           .match(run(QStringLiteral("pdfinfo"), {}));
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

QSizeF PdfFile::pageSize(int page) const
{
    // With a page range pdfinfo labels each size with its page number, which the pattern below
    // relies on; no match gives an invalid size.
    const QString info = run(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QString::number(page),
                                                         QStringLiteral("-l"), QString::number(page)});
    const auto match = QRegularExpression(QStringLiteral("^Page\\s+%1 size:\\s+([\\d.]+) x ([\\d.]+) pts").arg(page),
                                          QRegularExpression::MultilineOption)
                           .match(info);
    return match.hasMatch() ? QSizeF(match.captured(1).toDouble(), match.captured(2).toDouble()) : QSizeF();
}

QString PdfFile::text(int page) const
{
    // The layout keeps a row's cells on one line; "-" as the output file is standard output.
    return run(QStringLiteral("pdftotext"),
               {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page)},
               {QStringLiteral("-")});
}

// Three lines of output mean 3 - 2 = 1 image. Empty output still splits into one piece, giving -1,
// which is raised to 0.
int PdfFile::imageCount() const
{
    // A heading of two lines, then one line per image.
    return std::max(0, int(run(QStringLiteral("pdfimages"), {QStringLiteral("-list")}).trimmed().split('\n').size()) - 2);
}
