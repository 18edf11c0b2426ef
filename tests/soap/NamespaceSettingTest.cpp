// A provider's namespace is a deployment setting read at registration: each row runs a fresh
// process, since a process registers its bindings once.
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {

const QString setting = QStringLiteral("VELKO_SOAP_NAMESPACE_WS_PAMCARD");

// The namespace of the operation element (the first child of the Body) of the probe's request.
QString operationNamespace(const QProcessEnvironment& environment)
{
  QProcess probe;
  probe.setProcessEnvironment(environment);
  probe.start(QStringLiteral(NAMESPACE_PROBE_PATH));
  probe.waitForFinished();
  QXmlStreamReader reader(probe.readAllStandardOutput());
  bool inBody = false;
  while (reader.readNextStartElement()) {
    if (inBody)
      return reader.namespaceUri().toString();
    inBody = reader.name() == u"Body";
  }
  return QStringLiteral("(no operation element: %1)").arg(reader.errorString());
}

}  // namespace

TEST(NamespaceSetting, PamCardNamespaceFollowsTheDeploymentSetting)
{
  QTemporaryDir dir;
  QFile file(dir.filePath(QStringLiteral("namespace")));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("urn:pamcard:homologacao\n");
  file.close();
  struct Row {
    const char* name;
    QString variable;                     // empty: neither variable is set
    QString value;
    const char* expected;
  } rows[] = {
      {"unset: the provider's published namespace", {}, {}, "http://webservice.pamcard.jee.pamcary.com.br"},
      {"set empty: still the default", setting, {}, "http://webservice.pamcard.jee.pamcary.com.br"},
      {"set: replaces the default", setting, QStringLiteral("http://pamcard.example/ws"), "http://pamcard.example/ws"},
      {"named file: its first line", setting + QStringLiteral("_FILE"), file.fileName(), "urn:pamcard:homologacao"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(setting);
    environment.remove(setting + QStringLiteral("_FILE"));
    if (!row.variable.isEmpty())
      environment.insert(row.variable, row.value);
    EXPECT_EQ(operationNamespace(environment), QString::fromLatin1(row.expected));
  }
}
