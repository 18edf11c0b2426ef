/*
 * Turns a response message into the caller's result and output variables, or into an exception.
 * readEnvelope walks the envelope once and hands the first Body element to a callback, which must
 * consume that element completely. For a response the callback is ResponseReading::readWrapper,
 * which collects values in slots of its own; commit moves them to the caller after the walk has
 * ended without an exception. raiseFault uses the same walk with a callback that ignores the
 * answer.
 */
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

// Compares the namespace and not the prefix, so a server may bind any prefix to the envelope
// namespace.
bool isEnvelopeElement(const XmlCursor& cursor, QStringView name)
{
  return cursor.name() == name && cursor.namespaceUri() == QLatin1StringView(ns::envelope);
}

// Children are matched by local name alone and may come in any order; a part that is absent stays
// empty. Each branch has to consume its child so that nextChild moves on to the next one.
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
      fault.detail = QString::fromUtf8(cursor.readElementXml());
    else
      cursor.skip();
  }
  return fault;
}

// Walks an envelope: the first element of its Body is the fault, thrown once the whole message
// is read, or handed to readAnswer. Headers and further Body elements (multi-reference values,
// read through their hrefs) are skipped.
template <class ReadAnswer>
void readEnvelope(const QByteArray& message, ReadAnswer&& readAnswer)
{
  XmlCursor cursor(message);
  cursor.enterRoot();
  if (!isEnvelopeElement(cursor, u"Envelope"))
    cursor.fail(QStringLiteral("the message is not a SOAP 1.1 envelope"));
  // Held back rather than thrown at once, so that an error in the rest of the message takes
  // precedence over the fault.
  std::optional<FaultText> fault;
  bool bodySeen = false;
  while (cursor.nextChild()) {
    // A second Body is skipped like a header, so the callback runs at most once.
    if (!isEnvelopeElement(cursor, u"Body") || bodySeen) {
      cursor.skip();
      continue;
    }
    bodySeen = true;
    if (!cursor.nextChild())
      cursor.fail(QStringLiteral("the SOAP body is empty"));
    if (isEnvelopeElement(cursor, u"Fault"))
      fault = readFault(cursor);
    else
      readAnswer(cursor);
    // Reads the Body to its end, so that the outer loop continues with the children of the
    // Envelope.
    while (cursor.nextChild())
      cursor.skip();
  }
  if (!bodySeen)
    throw ESoapError(QStringLiteral("the SOAP envelope has no body"));
  if (fault)
    throw ESoapFault(fault->code, fault->text, fault->actor, fault->detail);
}

class ResponseReading {
public:
  ResponseReading(const ResolvedInterface& intf, const ResolvedOperation& op, const QByteArray& message)
      : op_(op), encoded_(!intf.document), references_(message),
        wrapperName_(QString::fromUtf8(op.info->name) + QStringLiteral("Response")),
        resultNs_((op.result.flags & pfUnqualified) ? QString() : QString::fromUtf8(*intf.ns))
  {
    // One entry for each parameter, empty for pure inputs, so that an index means the same in
    // outputs_, op.params and args. For In, Out, In only outputs_[1] holds a slot.
    for (const ResolvedParam& param : op.params)
      outputs_.emplace_back(param.info->direction == ParamDirection::In
                                ? std::nullopt
                                : std::optional<ValueSlot>(ValueSlot(param.info->type)));
    if (op.info->result.kind != ValueKind::None)
      result_.emplace(op.info->result);
  }

  void readWrapper(XmlCursor& cursor)
  {
    // Only the local name of the wrapper is compared; its namespace is not checked.
    if (cursor.name() != wrapperName_)
      cursor.fail(QStringLiteral("the SOAP body holds %1 where %2 was expected").arg(cursor.name(), wrapperName_));
    ValueReader values(cursor, encoded_ ? &references_ : nullptr);
    bool resultRead = false;
    while (cursor.nextChild()) {
      // Outputs are tried before the result, because in RPC style isResult accepts any name and
      // would otherwise take an out parameter that comes first. With an out parameter "total", the
      // children "total", "return" fill the slot of "total" and then the result; a further unknown
      // child is skipped, since resultRead is set.
      if (ValueSlot* output = outputNamed(cursor.name())) {
        values.read(typeOfOutput(cursor.name()), output->address());
      } else if (result_ && !resultRead && isResult(cursor)) {
        values.read(op_.info->result, result_->address());
        resultRead = true;
      } else {
        cursor.skip();
      }
    }
    // An optional result may be missing; commit then moves its slot as it was constructed.
    if (result_ && !resultRead && !(op_.result.flags & pfOptional))
      cursor.fail(QStringLiteral("%1 holds no %2 element").arg(wrapperName_, resultName()));
  }

  // Call only after readEnvelope has returned: an exception before that leaves the caller's
  // variables untouched. A null result or null args drops those values.
  void commit(void* result, void* const* args)
  {
    if (result && result_)
      result_->moveTo(result);
    for (std::size_t i = 0; i < outputs_.size(); ++i)
      if (outputs_[i] && args)
        outputs_[i]->moveTo(args[i]);
  }

private:
  // In RPC style the first accessor is the result and its name does not matter.
  bool isResult(const XmlCursor& cursor) const
  {
    return encoded_ || (cursor.name() == op_.result.nameText && cursor.namespaceUri() == resultNs_);
  }

  QString resultName() const
  {
    // Used for the error text only; a qualified name reads like {urn:x}item.
    return encoded_ || resultNs_.isEmpty() ? op_.result.nameText
                                           : QStringLiteral("{%1}%2").arg(resultNs_, op_.result.nameText);
  }

  ValueSlot* outputNamed(QStringView name)
  {
    for (std::size_t i = 0; i < outputs_.size(); ++i)
      if (outputs_[i] && op_.params[i].nameText == name)
        return &*outputs_[i];
    return nullptr;
  }

  // Called only with a name that outputNamed has matched, so the loop finds a parameter; the final
  // return just completes the function.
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
  QString wrapperName_;
  QString resultNs_;                      // document style: where the result element must be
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
  // The sign is checked before the cast to size_t, which would turn -1 into a huge index.
  if (operation < 0 || operation >= int(resolved->operations.size()))
    throw ESoapError(QStringLiteral("interface %1 has no operation %2").arg(intf.name).arg(operation));
  ResponseReading reading(*resolved, resolved->operations[std::size_t(operation)], message);
  readEnvelope(message, [&reading](XmlCursor& cursor) { reading.readWrapper(cursor); });
  reading.commit(result, args);
}

void EnvelopeReader::raiseFault(const QByteArray& message)
{
  // The answer is skipped, so only readEnvelope itself can throw: the fault, or an error about the
  // message.
  readEnvelope(message, [](XmlCursor& cursor) { cursor.skip(); });
}

}  // namespace platform::soap
