// Writes the request envelope of PamCard's execute to standard output, with the namespaces
// that this process's deployment settings give at registration.
#include "WS_PamCard.h"

#include "platform/soap/EnvelopeWriter.h"

#include <cstdio>

int main()
{
  WS_PamCard::registerBindings();
  WS_PamCard::requestTO request;
  request.setcontext(QStringLiteral("consulta"));
  platform::soap::TRemotable* parameter = &request;
  const void* const args[] = {&parameter};
  const QByteArray envelope = platform::soap::EnvelopeWriter::request(WS_PamCard::WSTransacional::soapInterfaceInfo, 0, args);
  std::fwrite(envelope.constData(), 1, std::size_t(envelope.size()), stdout);
  return 0;
}
