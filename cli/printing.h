// What the companion prints: its output and its messages, the words of the
// table of texts, JSON and tables of columns.
#pragma once

#include <string_view>
#include <vector>

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include "texts.h"

namespace vmx::cli {

QString Text(std::string_view s);

// To standard output, as it stands.
void Print(const QString& text);
// To standard error, after the program's name, as one line.
void PrintError(const QString& text);

// The words of the table of texts, in English: the companion is not translated.
QString Words(const ui::Text& text);
QString Words(std::string_view key);

QString Json(const QJsonObject& o);
// Rows of cells, each column as wide as its widest cell, two blanks apart.
QString Table(const std::vector<QStringList>& rows);

} // namespace vmx::cli
