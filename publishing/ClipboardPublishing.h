#pragma once

#include "WriteHtmlTable.h"

#include <QMimeData>

#include <memory>

// What a copy of the whole published table offers to the paste targets: text/html, the
// clipboard's variant of the document, declared and encoded as UTF-8; text/plain, the
// tab-separated text.
std::unique_ptr<QMimeData> MakeTableMimeData(const PublishedTable &table);
