#pragma once

#include <QString>
#include <QStringList>

// The attribute tags that a file list line may carry after a name: "    [R]"
// and its kin in the list sorted by name, "  [ReadOnly]" and its kin in the list
// sorted by date.
const QStringList& AttributeTags();

// The text without any attribute tag: every occurrence of each tag is removed,
// wherever it stands and whatever its letter case.
//
// This is for text only. Which file gets erased is never worked out from a
// list line: the list keeps each entry's real name beside its text, and a real
// name may itself contain tag-like text ("notes    [R]" is a valid name, and
// a different file from "notes").
QString RemoveAttributeTags(const QString& text);
