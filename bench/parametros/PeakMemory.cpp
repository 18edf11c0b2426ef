/*
 * Resets and reads the peak resident memory of this process through Linux's /proc files.
 */
#include "PeakMemory.h"

#include <QFile>
#include <QRegularExpression>

bool PeakMemory::reset()
{
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    // Writing 5 sets the peak back to the current resident size.
    return clearRefs.open(QIODevice::WriteOnly) && clearRefs.write("5") == 1;
}

double PeakMemory::peakMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    static const QRegularExpression peak(QStringLiteral("VmHWM:\\s*(\\d+) kB"));
    const auto match = peak.match(QString::fromLatin1(status.readAll()));
    // Converts kB to MB: 204800 kB gives 200.
    return match.hasMatch() ? match.captured(1).toDouble() / 1024.0 : 0;
}
