#include "deletion/countformat.h"

QString CountFormat(qint64 count, const QLocale& locale) {
    // The C locale leaves the separators out by default; counts always have them.
    QLocale withGroups = locale;
    withGroups.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    return withGroups.toString(count);
}
