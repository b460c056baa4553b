// Reading addresses from UTF-8 lines (TSV or JSON Lines) and writing results
// and error records in the same format: the line splitter, both formats, the
// format object and runner over them, and their text helpers.
#pragma once

#include "jsonl_records.h"
#include "line_splitter.h"
#include "record.h"
#include "record_format.h"
#include "tsv_records.h"
#include "utf_text.h"
