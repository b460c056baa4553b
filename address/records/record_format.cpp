/*
 * Picks the concrete record format at run time.
 */
#include "record_format.h"

namespace addrnorm {

std::unique_ptr<RecordFormat> MakeRecordFormat(Format format, const TsvLayout& layout) {
  if (format == Format::kJsonLines) return std::make_unique<JsonLinesRecords>();
  // The object copies `layout`, so a temporary will do.
  return std::make_unique<TsvRecords>(layout);
}

}  // namespace addrnorm
