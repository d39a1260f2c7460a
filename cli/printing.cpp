/*
 * Turns the companion's text into UTF-8 for the standard streams and lays out its tables and JSON.
 * The formatting functions only return strings, and nothing is written until Print or PrintError
 * is called.
 */
#include "printing.h"

#include <algorithm>
#include <cstdio>

#include <QCoreApplication>
#include <QJsonDocument>

namespace vmx::cli {

QString Text(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// Adds no line end: the caller's text brings its own, unlike PrintError's.
void Print(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stdout);
}

void PrintError(const QString& text) {
    const QByteArray bytes = (QCoreApplication::applicationName() + QStringLiteral(": ") + text + '\n').toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stderr);
}

QString Words(const ui::Text& text) { return QString::fromUtf8(text.source); }
// A key that is not in the table gives an empty string, not an error.
QString Words(std::string_view key) {
    for (const ui::Text& t : ui::Texts)
        if (t.key == key) return Words(t);
    return {};
}

QString Json(const QJsonObject& o) { return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Indented)); }

QString Table(const std::vector<QStringList>& rows) {
    std::vector<qsizetype> widths;
    for (const QStringList& row : rows)
        for (qsizetype c = 0; c < row.size(); ++c) {
            // Rows may differ in length. As c rises by one from 0, one new entry is enough.
            if (static_cast<std::size_t>(c) >= widths.size()) widths.push_back(0);
            widths[static_cast<std::size_t>(c)] = std::max(widths[static_cast<std::size_t>(c)], row[c].size());
        }
    QString out;
    for (const QStringList& row : rows) {
        QString line;
        // With "Slot" the widest cell of a column, "1" is padded to 4 + 2 = 6 characters; a row's
        // last cell is not padded.
        for (qsizetype c = 0; c < row.size(); ++c)
            line += c + 1 < row.size() ? row[c].leftJustified(widths[static_cast<std::size_t>(c)] + 2) : row[c];
        while (line.endsWith(' ')) line.chop(1);
        out += line + '\n';
    }
    return out;
}

} // namespace vmx::cli
