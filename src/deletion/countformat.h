#pragma once

#include <QLocale>
#include <QString>

// A byte or file count as the user sees it: the whole number with the locale's
// thousands separators and no decimals; zero shows as "0".
QString CountFormat(qint64 count, const QLocale& locale = QLocale());
