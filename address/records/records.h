// Reading addresses from UTF-8 lines (TSV or JSON Lines) and writing results
// and error records in the same format: both formats and their text helpers.
#pragma once

#include "jsonl_records.h"
#include "record.h"
#include "record_format.h"
#include "tsv_records.h"
#include "utf_text.h"
