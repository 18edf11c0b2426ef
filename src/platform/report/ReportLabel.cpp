/*
 * Returns the caption as it is at printing time, so beforePrint handlers may change it.
 */
#include "ReportLabel.h"

namespace platform::report {

QString ReportLabel::text(const PrintContext&) const { return caption; }

} // namespace platform::report
