#include "EnvelopeReader.h"

#include "ESoapFault.h"
#include "InvokableRegistry.h"
#include "InvokableRegistry_p.h"
#include "MultiRefIndex_p.h"
#include "SoapNamespaces.h"
#include "ValueReader_p.h"
#include "ValueSlot_p.h"
#include "XmlCursor_p.h"

#include <optional>

namespace platform::soap {

namespace {

struct FaultText {
  QString code, text, actor, detail;
};

FaultText readFault(XmlCursor& cursor)
{
  FaultText fault;
  while (cursor.nextChild()) {
    const QStringView name = cursor.name();
    if (name == u"faultcode")
      fault.code = cursor.readText().trimmed();
    else if (name == u"faultstring")
      fault.text = cursor.readText();
    else if (name == u"faultactor")
      fault.actor = cursor.readText();
    else if (name == u"detail")
      fault.detail = cursor.readElementXml();
    else
      cursor.skip();
  }
  return fault;
}

class ResponseReading {
public:
  ResponseReading(const ResolvedOperation& op, bool encoded, const QByteArray& message)
      : op_(op), encoded_(encoded), references_(message)
  {
    for (const ResolvedParam& param : op.params)
      outputs_.emplace_back(param.info->direction == ParamDirection::In
                                ? std::nullopt
                                : std::optional<ValueSlot>(ValueSlot(param.info->type)));
    if (op.info->result.kind != ValueKind::None)
      result_.emplace(op.info->result);
  }

  void readWrapper(XmlCursor& cursor)
  {
    ValueReader values(cursor, encoded_ ? &references_ : nullptr);
    bool resultRead = false;
    while (cursor.nextChild()) {
      if (ValueSlot* output = outputNamed(cursor.name())) {
        values.read(typeOfOutput(cursor.name()), output->address());
      } else if (result_ && !resultRead) {
        values.read(op_.info->result, result_->address());
        resultRead = true;
      } else {
        cursor.skip();
      }
    }
  }

  void commit(void* result, void* const* args)
  {
    if (result && result_)
      result_->moveTo(result);
    for (std::size_t i = 0; i < outputs_.size(); ++i)
      if (outputs_[i] && args)
        outputs_[i]->moveTo(args[i]);
  }

private:
  ValueSlot* outputNamed(QStringView name)
  {
    for (std::size_t i = 0; i < outputs_.size(); ++i)
      if (outputs_[i] && op_.params[i].nameText == name)
        return &*outputs_[i];
    return nullptr;
  }

  const TypeRef& typeOfOutput(QStringView name) const
  {
    for (const ResolvedParam& param : op_.params)
      if (param.nameText == name)
        return param.info->type;
    return op_.info->result;
  }

  const ResolvedOperation& op_;
  bool encoded_;
  MultiRefIndex references_;
  std::vector<std::optional<ValueSlot>> outputs_;
  std::optional<ValueSlot> result_;
};

}  // namespace

void EnvelopeReader::response(const InterfaceInfo& intf, int operation, const QByteArray& message,
                              void* result, void* const* args)
{
  const ResolvedInterface* resolved = InvokableRegistry::instance().resolve(intf);
  if (!resolved)
    throw ESoapError(QStringLiteral("interface %1 is not registered").arg(intf.name));
  if (operation < 0 || operation >= int(resolved->operations.size()))
    throw ESoapError(QStringLiteral("interface %1 has no operation %2").arg(intf.name).arg(operation));
  ResponseReading reading(resolved->operations[std::size_t(operation)], !resolved->document, message);

  XmlCursor cursor(message);
  cursor.enterRoot();
  if (cursor.name() != u"Envelope" || cursor.namespaceUri() != QLatin1StringView(ns::envelope))
    cursor.fail(QStringLiteral("the message is not a SOAP 1.1 envelope"));
  std::optional<FaultText> fault;
  bool bodySeen = false;
  while (cursor.nextChild()) {
    if (cursor.name() != u"Body" || bodySeen) {
      cursor.skip();
      continue;
    }
    bodySeen = true;
    if (cursor.nextChild()) {
      if (cursor.name() == u"Fault" && cursor.namespaceUri() == QLatin1StringView(ns::envelope))
        fault = readFault(cursor);
      else
        reading.readWrapper(cursor);
      while (cursor.nextChild())
        cursor.skip();   // multi-reference values, read through their hrefs
    }
  }
  if (!bodySeen)
    throw ESoapError(QStringLiteral("the SOAP envelope has no body"));
  if (fault)
    throw ESoapFault(fault->code, fault->text, fault->actor, fault->detail);
  reading.commit(result, args);
}

}  // namespace platform::soap
