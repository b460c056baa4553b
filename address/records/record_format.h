// The record layer as one object per run: the format of the lines (TSV under
// its column layout, or JSON Lines) chosen once, then every line read into
// the five fields and its pass-through, run through the engine and written
// back as a result or an error record in that format.  Every batch door
// (addrnorm's workers, the HTTP service's batch endpoint, the Python
// package's records) goes through here, so the same line gives the same
// bytes whichever door it came in by.
//
//   addrnorm::RecordRunner<> runner(addrnorm::MakeRecordFormat(format, layout), options);
//   for (each line, numbered from 1, without its line end)
//     if (!runner.Process(line, number, /*write_error=*/true, out))
//       report(number, runner.error());
//
// RecordRunner<TsvRecords> and RecordRunner<JsonLinesRecords> do the same
// with the format known when compiling (no dispatch per line; addrnorm's
// workers choose one of the two per chunk).  A format object and a runner
// keep their buffers from line to line and are used by one thread at a time:
// a worker thread makes its own.  The functions beneath (ParseTsv,
// ParseJsonLine, AppendTsv, AppendJsonLine, AppendTsvError, AppendJsonError,
// Normalize) stay callable on their own and give the same bytes.
#pragma once

#include <simdjson.h>

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "jsonl_records.h"
#include "normalize.h"
#include "record.h"
#include "tsv_records.h"

namespace addrnorm {

class RecordFormat {
 public:
  virtual ~RecordFormat() = default;
  virtual Format format() const = 0;
  // Reads one line (without its line end; a trailing carriage return is
  // ignored) into `record`.  False when the line is malformed: `error` says
  // why and `record.extra` holds the pass-through when it could be read.
  virtual bool Read(std::string_view line, Record& record, std::string& error) = 0;
  // Appends one result line, line feed included, with the pass-through.
  virtual void AppendResult(const Result& result, std::string_view extra,
                            std::string& out) const = 0;
  // Appends the error record written in place of line `line_number`.
  virtual void AppendError(std::size_t line_number, std::string_view reason,
                           std::string_view extra, std::string& out) const = 0;
};

// TSV read by a column layout (the default: the five fields first, in order;
// ReadTsvHeader makes one from a header line).
class TsvRecords final : public RecordFormat {
 public:
  explicit TsvRecords(const TsvLayout& layout = {}) : layout_(layout) {}
  Format format() const override { return Format::kTsv; }
  bool Read(std::string_view line, Record& record, std::string& error) override {
    return ParseTsv(line, layout_, record, error);
  }
  void AppendResult(const Result& result, std::string_view extra,
                    std::string& out) const override {
    AppendTsv(result, extra, out);
  }
  void AppendError(std::size_t line_number, std::string_view reason, std::string_view extra,
                   std::string& out) const override {
    AppendTsvError(line_number, reason, extra, out);
  }

 private:
  TsvLayout layout_;
};

// JSON Lines, with the parser (and its room) kept from line to line.
class JsonLinesRecords final : public RecordFormat {
 public:
  Format format() const override { return Format::kJsonLines; }
  bool Read(std::string_view line, Record& record, std::string& error) override {
    error.clear();  // the reader keeps the first reason it finds
    return ParseJsonLine(parser_, line, record, error);
  }
  void AppendResult(const Result& result, std::string_view extra,
                    std::string& out) const override {
    AppendJsonLine(result, extra, out);
  }
  void AppendError(std::size_t line_number, std::string_view reason, std::string_view extra,
                   std::string& out) const override {
    AppendJsonError(line_number, reason, extra, out);
  }

 private:
  simdjson::dom::parser parser_;
};

// The format object for `format` (`layout` is for TSV only).
std::unique_ptr<RecordFormat> MakeRecordFormat(Format format, const TsvLayout& layout = {});

// A format, the engine's options and the buffers one line needs.  `F` is
// RecordFormat (any format, chosen at run time) or one of the two above.
template <class F = RecordFormat>
class RecordRunner {
 public:
  RecordRunner(std::unique_ptr<F> format, const Options& options)
      : format_(std::move(format)), options_(options) {}

  F& format() { return *format_; }

  // Reads `line`, runs the engine and appends the result record to `out`:
  // true.  A malformed line: false, error() says why, and with `write_error`
  // its error record (with the pass-through that could be read) is appended.
  bool Process(std::string_view line, std::size_t line_number, bool write_error,
               std::string& out) {
    if (!format_->Read(line, record_, error_)) {
      if (write_error) format_->AppendError(line_number, error_, record_.extra, out);
      return false;
    }
    Normalize(record_.address, options_, result_);
    format_->AppendResult(result_, record_.extra, out);
    return true;
  }

  // A line refused before it was read (over the length limit, a faulty
  // header): error() becomes `reason`, and with `write_error` its error
  // record, without pass-through, is appended.
  void Refuse(std::size_t line_number, std::string_view reason, bool write_error,
              std::string& out) {
    error_.assign(reason);
    record_.extra.clear();
    record_.dropped_keys = 0;
    if (write_error) format_->AppendError(line_number, reason, {}, out);
  }

  // Of the last line: what was read, what the engine gave (when Process
  // returned true), and why it was malformed (when it returned false).
  const Record& record() const { return record_; }
  const Result& result() const { return result_; }
  const std::string& error() const { return error_; }

 private:
  std::unique_ptr<F> format_;
  Options options_;
  Record record_;
  Result result_;
  std::string error_;
};

}  // namespace addrnorm
