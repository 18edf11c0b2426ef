// The generator stops at a mistaken description with the file and line of the mistake.
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct SoapgenRun {
  int exitCode;
  QString errors;
};

// Writes the contract into a temporary directory of its own, runs the generator on it with an
// output folder beside it, and returns the exit code and the error text. The file is always called
// Probe.contract, which the module line and the expected messages rely on. The directory goes away
// on return, so no row sees the output of another.
SoapgenRun soapgen(const QByteArray& contract)
{
  QTemporaryDir dir;
  QFile file(dir.filePath(QStringLiteral("Probe.contract")));
  file.open(QIODevice::WriteOnly);
  file.write(contract);
  // Closing flushes the buffered bytes; without it the generator could read an empty or cut file.
  file.close();
  QProcess process;
  process.start(QStringLiteral(SOAPGEN_PATH), {QStringLiteral("module"), file.fileName(), dir.filePath(QStringLiteral("out"))});
  process.waitForFinished();
  return {process.exitCode(), QString::fromUtf8(process.readAllStandardError())};
}

const QByteArray header = "module Probe\nns p = \"urn:p\"\n";

}  // namespace

TEST(Soapgen, MistakesAreReportedWithTheirLine)
{
  struct Row {
    const char* name;
    QByteArray body;
    // Searched for inside the error output, so a row may leave out the file and line.
    const char* message;
  } rows[] = {
      {"member count differs from the stated one", "complex A p:A members 3\n  `x`: string, `y`: int\n",
       "Probe.contract:3: A has 2 members, not 3"},
      {"type not declared", "complex A p:A\n  `x`: Nada\n", "Probe.contract:3: type Nada is not declared in Probe"},
      {"prefix not declared", "complex A q:A\n  `x`: string\n", "namespace prefix \"q\" is not declared"},
      {"element class name already taken", "elements wire\ncomplex A2 p:A\n  `x`: string\ncomplex A p:B\n  `y`: string\n",
       "the element class A of A2 is taken"},
      {"member listed twice", "complex A p:A\n  `x`: string, `x`: int\n", "member x is listed twice"},
      {"operation without a result arrow", "interface I ns=p encoding=\"utf-8\" action=\"\" style=rpc\noperation f(`a`: int)\n",
       "the operation needs \"-> <Result>\" or \"-> none\""},
      {"unknown flag", "complex A p:A\n  `x`: string {optinal}\n", "unknown flag \"optinal\""},
      {"setting name not written as an environment variable", "ns q = \"urn:q\" setting Namespace_Q\n",
       "Probe.contract:3: a setting name is made of upper-case letters, digits and '_'"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const SoapgenRun run = soapgen(header + row.body);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.errors.contains(QString::fromUtf8(row.message))) << qPrintable(run.errors);
  }
}

TEST(Soapgen, ModuleLineMustNameTheFile)
{
  // Passed without the shared header: the file is still Probe.contract, so the name Outro
  // contradicts it.
  const SoapgenRun run = soapgen("module Outro\n");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(run.errors.contains(QStringLiteral("the first line must be \"module Probe\""))) << qPrintable(run.errors);
}
