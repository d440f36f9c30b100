/*
 * Keeps the fixed list of tags that the two sort orders append after a name, and strips them from
 * text by replacing each tag with nothing.
 */
#include "deletion/attributetags.h"

#include "startup/sharedroutines.h"

const QStringList& AttributeTags() {
    // Built once, on first call; each tag's leading blanks belong to it, so removing a tag also
    // removes its padding.
    static const QStringList tags = {
        QStringLiteral("    [R]"),
        QStringLiteral("    [H]"),
        QStringLiteral("    [S]"),
        QStringLiteral("    [R, H, S]"),
        QStringLiteral("    [R, H]"),
        QStringLiteral("    [R, S]"),
        QStringLiteral("    [H, S]"),
        QStringLiteral("  [ReadOnly]"),
        QStringLiteral("  [Hidden]"),
        QStringLiteral("  [System]"),
        QStringLiteral("  [ReadOnly, Hidden]"),
        QStringLiteral("  [ReadOnly, System]"),
        QStringLiteral("  [Hidden, System]"),
        QStringLiteral("  [ReadOnly, Hidden, System]"),
    };
    return tags;
}

QString RemoveAttributeTags(const QString& text) {
    QString out = text;
    for (const QString& tag : AttributeTags())
        out = ReplaceText(out, tag, QString());
    return out;
}
