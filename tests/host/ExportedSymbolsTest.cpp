// The library exports its three functions and nothing else of its own.
#include <gtest/gtest.h>

#include <QProcess>
#include <QSet>
#include <QStringList>

TEST(ExportedSymbols, OnlyTheThreeExports)
{
    QProcess nm;
    nm.start(QStringLiteral("nm"), {QStringLiteral("-D"), QStringLiteral("--extern-only"), QStringLiteral("--defined-only"), QStringLiteral(VELKO_MODULE_LIBRARY)});
    ASSERT_TRUE(nm.waitForFinished());
    QSet<QString> symbols;
    for (const QString& line : QString::fromLocal8Bit(nm.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts))
        symbols.insert(line.section(' ', -1));
    // What the linker defines in every shared object is not the module's own.
    for (const char* linkerSymbol : {"_init", "_fini", "_edata", "_end", "__bss_start"})
        symbols.remove(QString::fromLatin1(linkerSymbol));
    EXPECT_EQ(symbols, (QSet<QString>{QStringLiteral("DBSync"), QStringLiteral("Ex_F_Parametro"), QStringLiteral("LibExit")}));
}
