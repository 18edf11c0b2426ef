#pragma once

#include "ESoapError.h"

namespace platform::soap {

// A SOAP fault answered by the server. what() carries the code and the text, cut as every
// error's is; faultString() keeps the whole text.
class ESoapFault : public ESoapError {
public:
  ESoapFault(const QString& faultCode, const QString& faultString, const QString& faultActor,
             const QString& detail);
  const QString& faultCode() const { return code_; }
  const QString& faultString() const { return text_; }
  const QString& faultActor() const { return actor_; }
  // The fault's detail element as XML text, empty when there is none.
  const QString& detail() const { return detail_; }

private:
  QString code_, text_, actor_, detail_;
};

}  // namespace platform::soap
