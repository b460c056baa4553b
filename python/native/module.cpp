// cardaddr._native: the engine, its decisions and the scrambler for Python.
//
// Every address goes through the record layer's Normalize, the call addrnorm
// makes for each line, so that a result here is the result addrnorm writes.
// Python's own parts (argument checks, pandas, Dask) live in the package's
// .py files; this module does what must not cost a Python call per row.
#include <pybind11/pybind11.h>

#include <algorithm>
#include <condition_variable>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <vector>

#include "address/countries.h"
#include "address/country_codes.h"
#include "address/core.h"
#include "address/hanja.h"
#include "field_checks.h"
#include "normalize.h"
#include "record.h"
#include "scrambler/easy_encoder.h"
#include "scrambler/server_response.h"
#include "scrambler/settings.h"

namespace py = pybind11;

#ifndef CARDADDR_VERSION
#define CARDADDR_VERSION "unknown"
#endif

namespace cardaddr {
namespace {

constexpr size_t kFieldCount = 5;

// ---- Python text <-> UTF-16 ------------------------------------------------

// A field as the engine will read it: a str held by a strong reference (so it
// can be read with the GIL released: str data never changes), or nothing.
struct FieldRef {
  PyObject* text = nullptr;  // a ready str, or null for an empty field
};

// Appends a str's characters as UTF-16 units: characters above U+FFFF as a
// surrogate pair, lone surrogates as the unit they are.  Needs no GIL.
void AppendUnits(PyObject* s, std::u16string& out) {
  const Py_ssize_t n = PyUnicode_GET_LENGTH(s);
  const void* data = PyUnicode_DATA(s);
  switch (PyUnicode_KIND(s)) {
    case PyUnicode_1BYTE_KIND: {
      const auto* p = static_cast<const Py_UCS1*>(data);
      const size_t at = out.size();
      out.resize(at + static_cast<size_t>(n));
      for (Py_ssize_t i = 0; i < n; ++i) out[at + static_cast<size_t>(i)] = p[i];
      break;
    }
    case PyUnicode_2BYTE_KIND:
      out.append(static_cast<const char16_t*>(data), static_cast<size_t>(n));
      break;
    default: {
      const auto* p = static_cast<const Py_UCS4*>(data);
      for (Py_ssize_t i = 0; i < n; ++i) {
        const Py_UCS4 c = p[i];
        if (c > 0xFFFF) {
          out.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
          out.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
        } else {
          out.push_back(static_cast<char16_t>(c));
        }
      }
      break;
    }
  }
}

// How a run of UTF-16 units becomes a str: which width it needs.
enum class Width : uint8_t { kAscii, kLatin1, kBmp, kSurrogates };

Width WidthOf(const char16_t* p, size_t n) {
  char16_t all = 0;
  bool surrogate = false;
  for (size_t i = 0; i < n; ++i) {
    all |= p[i];
    surrogate |= (p[i] & 0xF800) == 0xD800;
  }
  if (surrogate) return Width::kSurrogates;
  if (all < 0x80) return Width::kAscii;
  if (all < 0x100) return Width::kLatin1;
  return Width::kBmp;
}

// A new str from UTF-16 units (GIL held): pairs become one character, a lone
// surrogate stays the unit it is, as Python's own "surrogatepass" reads it.
PyObject* NewStr(const char16_t* p, size_t n, Width width) {
  if (width == Width::kSurrogates) {
    int order = -1;  // the units are in host order (little-endian x86-64)
    return PyUnicode_DecodeUTF16(reinterpret_cast<const char*>(p),
                                 static_cast<Py_ssize_t>(2 * n), "surrogatepass", &order);
  }
  char16_t max = 0;
  for (size_t i = 0; i < n; ++i) max = std::max(max, p[i]);
  PyObject* s = PyUnicode_New(static_cast<Py_ssize_t>(n), max);
  if (s == nullptr) return nullptr;
  if (PyUnicode_KIND(s) == PyUnicode_1BYTE_KIND) {
    auto* d = PyUnicode_1BYTE_DATA(s);
    for (size_t i = 0; i < n; ++i) d[i] = static_cast<Py_UCS1>(p[i]);
  } else {
    std::memcpy(PyUnicode_2BYTE_DATA(s), p, 2 * n);
  }
  return s;
}

PyObject* NewStr(std::u16string_view text) {
  return NewStr(text.data(), text.size(), WidthOf(text.data(), text.size()));
}

py::str ToStr(std::u16string_view text) {
  PyObject* s = NewStr(text);
  if (s == nullptr) throw py::error_already_set();
  return py::reinterpret_steal<py::str>(s);
}

// Whether a value stands for an empty field: None, a float NaN (pandas'
// missing value in a column of objects) or pandas' NA (in a column of
// strings), known by its type's name so that pandas need not be loaded.
bool IsMissing(PyObject* v) {
  if (v == Py_None) return true;
  if (PyFloat_Check(v)) return std::isnan(PyFloat_AS_DOUBLE(v));
  if (PyUnicode_Check(v) || std::strcmp(Py_TYPE(v)->tp_name, "NAType") != 0) return false;
  PyObject* module = PyObject_GetAttrString(reinterpret_cast<PyObject*>(Py_TYPE(v)), "__module__");
  if (module == nullptr) {
    PyErr_Clear();
    return false;
  }
  const char* name = PyUnicode_Check(module) ? PyUnicode_AsUTF8(module) : nullptr;
  const bool pandas = name != nullptr && std::strncmp(name, "pandas.", 7) == 0;
  if (name == nullptr) PyErr_Clear();
  Py_DECREF(module);
  return pandas;
}

// The str a field value is read as (a new reference), null for an empty
// field.  Numbers are used as their decimal digits, as a number in a JSON
// record is.  On a value of another type returns false with the reason.
bool FieldText(PyObject* v, size_t field, PyObject*& text, std::string& reason) {
  text = nullptr;
  if (IsMissing(v)) return true;
  if (PyUnicode_Check(v)) {
    if (PyUnicode_READY(v) != 0) throw py::error_already_set();
    Py_INCREF(v);
    text = v;
    return true;
  }
  if (!PyBool_Check(v) && PyIndex_Check(v)) {
    PyObject* number = PyNumber_Index(v);
    if (number == nullptr) throw py::error_already_set();
    text = PyObject_Str(number);
    Py_DECREF(number);
    if (text == nullptr) throw py::error_already_set();
    return true;
  }
  reason = addrnorm::WrongTypeReason(field, Py_TYPE(v)->tp_name);
  return false;
}

// One field for a single call: its units in `out`.
void ReadField(py::handle value, size_t field, std::u16string& out) {
  out.clear();
  PyObject* text = nullptr;
  std::string reason;
  if (!FieldText(value.ptr(), field, text, reason)) throw py::type_error(reason);
  if (text == nullptr) return;
  AppendUnits(text, out);
  Py_DECREF(text);
  if (addrnorm::HasNul(out)) throw py::value_error(addrnorm::NulInFieldReason(field));
}

addrnorm::Options MakeOptions(int language, int default_language, int second_language,
                              bool english) {
  for (int v : {language, default_language, second_language}) {
    if (v < -1 || v > 63) {
      throw py::value_error("a language number is -1 (none) or 0-63, not " + std::to_string(v));
    }
  }
  addrnorm::Options o;
  o.language = language;
  o.default_language = default_language;
  o.second_language = second_language;
  o.english = english;
  return o;
}

// ---- the result of one address ---------------------------------------------

PyTypeObject* result_type = nullptr;

PyStructSequence_Field kResultFields[] = {
    {"line", "the composed line: street part, city, state, postal code"},
    {"slice_start", "where the part of the street that opens the line starts (UTF-16 units)"},
    {"slice_length", "how many UTF-16 units of the street open the line"},
    {"country_name", "the country's name in the card's language"},
    {"format_id", "the address format of the country (1-10)"},
    {nullptr, nullptr}};

PyStructSequence_Desc kResultDesc = {
    "cardaddr.Result",
    "One normalised address, as addrnorm writes it: (line, slice_start, slice_length,\n"
    "country_name, format_id).  Immutable and picklable.",
    kResultFields, 5};

py::object MakeResult(const addrnorm::Result& r) {
  PyObject* t = PyStructSequence_New(result_type);
  if (t == nullptr) throw py::error_already_set();
  auto owned = py::reinterpret_steal<py::object>(t);
  PyObject* line = NewStr(r.line);
  PyObject* name = line ? NewStr(r.country_name) : nullptr;
  if (line == nullptr || name == nullptr) {
    Py_XDECREF(line);
    throw py::error_already_set();
  }
  PyStructSequence_SET_ITEM(t, 0, line);
  PyStructSequence_SET_ITEM(t, 1, PyLong_FromLong(r.slice_start));
  PyStructSequence_SET_ITEM(t, 2, PyLong_FromLong(r.slice_length));
  PyStructSequence_SET_ITEM(t, 3, name);
  PyStructSequence_SET_ITEM(t, 4, PyLong_FromLong(r.format_id));
  return owned;
}

py::object Normalize(py::handle street, py::handle city, py::handle state, py::handle zip,
                     py::handle country, int language, int default_language, int second_language,
                     bool english) {
  // One Address per thread keeps its capacity from call to call.
  thread_local addrnorm::Address address;
  thread_local addrnorm::Result result;
  const addrnorm::Options options =
      MakeOptions(language, default_language, second_language, english);
  const py::handle values[kFieldCount] = {street, city, state, zip, country};
  for (size_t i = 0; i < kFieldCount; ++i) {
    ReadField(values[i], i, addrnorm::FieldByIndex(address, i));
  }
  addrnorm::Normalize(address, options, result);
  return MakeResult(result);
}

// ---- many addresses --------------------------------------------------------

// Rows are taken in batches.  The calling thread gathers the fields of a batch
// (GIL held), then, with the GIL released, runs the engine on chunks of it
// beside the worker threads, and fills the result columns (GIL held again).
// The workers never need the GIL: while the calling thread gathers the next
// batch and fills the columns of the last one, they run the engine on the
// batch in between, so the Python-side work overlaps the engine's.
constexpr size_t kRowsPerThreadInBatch = 8192;
constexpr size_t kChunkRows = 256;
// Fewer rows than this per thread cost more to hand over than they gain.
constexpr size_t kMinRowsPerThread = 2048;

struct RowResult {
  uint32_t line_at = 0, line_units = 0;
  int32_t slice_start = 0, slice_length = 0, format_id = 0;
  uint16_t name_id = 0;  // index into the chunk's distinct country names
  Width line_width = Width::kAscii;
  int8_t nul_field = -1;  // the first field holding a NUL, -1 for none
};

// The engine's output for a run of rows: the lines one after the other in
// `text`, and the few distinct country names once each.
struct Chunk {
  size_t begin = 0, end = 0;
  std::u16string text;
  std::vector<std::u16string> names;
  std::vector<Width> name_widths;
};

class Batch {
 public:
  Batch(size_t first, size_t rows)
      : first_(first), fields_(rows * kFieldCount), results_(rows), type_error_(rows) {
    for (size_t at = 0; at < rows; at += kChunkRows) {
      Chunk& c = chunks_.emplace_back();
      c.begin = at;
      c.end = std::min(rows, at + kChunkRows);
    }
  }
  ~Batch() {
    for (FieldRef& f : fields_) Py_XDECREF(f.text);
  }
  Batch(const Batch&) = delete;
  Batch& operator=(const Batch&) = delete;

  size_t first() const { return first_; }
  size_t rows() const { return results_.size(); }
  FieldRef& field(size_t row, size_t i) { return fields_[row * kFieldCount + i]; }
  std::string& type_error(size_t row) { return type_error_[row]; }
  const std::string& type_error(size_t row) const { return type_error_[row]; }
  const RowResult& result(size_t row) const { return results_[row]; }
  const Chunk& chunk_of(size_t row) const { return chunks_[row / kChunkRows]; }
  size_t chunk_count() const { return chunks_.size(); }

  // Chunk claiming and completion, under the pool's mutex.
  size_t next_chunk = 0;
  size_t done_chunks = 0;

  // Kept out of line so that the benchmark can tell the engine's share of a
  // thread (its inclusive cost) from the Python-side work.
  [[gnu::noinline]] void RunChunk(size_t index, const addrnorm::Options& options,
                                  addrnorm::Address& address, addrnorm::Result& r) {
    Chunk& chunk = chunks_[index];
    for (size_t row = chunk.begin; row < chunk.end; ++row) {
      RowResult& out = results_[row];
      if (!type_error_[row].empty()) continue;
      out.nul_field = -1;
      for (size_t i = 0; i < kFieldCount; ++i) {
        std::u16string& units = addrnorm::FieldByIndex(address, i);
        units.clear();
        if (PyObject* s = field(row, i).text) AppendUnits(s, units);
        if (out.nul_field < 0 && addrnorm::HasNul(units)) out.nul_field = static_cast<int8_t>(i);
      }
      if (out.nul_field >= 0) continue;
      addrnorm::Normalize(address, options, r);
      out.slice_start = r.slice_start;
      out.slice_length = r.slice_length;
      out.format_id = r.format_id;
      out.line_at = static_cast<uint32_t>(chunk.text.size());
      out.line_units = static_cast<uint32_t>(r.line.size());
      out.line_width = WidthOf(r.line.data(), r.line.size());
      chunk.text += r.line;
      size_t id = 0;
      while (id < chunk.names.size() && chunk.names[id] != r.country_name) ++id;
      if (id == chunk.names.size()) {
        chunk.names.push_back(r.country_name);
        chunk.name_widths.push_back(WidthOf(r.country_name.data(), r.country_name.size()));
      }
      out.name_id = static_cast<uint16_t>(id);
    }
  }

 private:
  size_t first_;
  std::vector<FieldRef> fields_;
  std::vector<RowResult> results_;
  std::vector<std::string> type_error_;
  std::vector<Chunk> chunks_;
};

// The worker threads of one normalize_many call and the batches they work on.
class Pool {
 public:
  Pool(size_t workers, const addrnorm::Options& options) : options_(options) {
    for (size_t t = 0; t < workers; ++t) {
      try {
        threads_.emplace_back([this] { Work(); });
      } catch (const std::system_error&) {
        break;  // no more threads to be had: the ones started (and the caller) do the work
      }
    }
  }
  ~Pool() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    more_.notify_all();
    for (std::thread& t : threads_) t.join();
  }
  Pool(const Pool&) = delete;
  Pool& operator=(const Pool&) = delete;

  // Hands a gathered batch to the workers (GIL held or not).
  void Publish(Batch* b) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      queue_.push_back(b);
    }
    more_.notify_all();
  }

  // Runs chunks of `b` on this thread until none is left, then waits for
  // the workers' last ones.  Called with the GIL released.
  void Finish(Batch* b) {
    addrnorm::Address address;
    addrnorm::Result r;
    std::unique_lock<std::mutex> lock(mutex_);
    while (b->next_chunk < b->chunk_count()) {
      const size_t index = b->next_chunk++;
      lock.unlock();
      const bool ok = Run(*b, index, address, r);
      lock.lock();
      failed_ |= !ok;
      ++b->done_chunks;
    }
    done_.wait(lock, [b] { return b->done_chunks == b->chunk_count(); });
    queue_.erase(std::remove(queue_.begin(), queue_.end(), b), queue_.end());
    // Out of memory on some thread: raised here as MemoryError.
    if (failed_) throw std::bad_alloc();
  }

 private:
  void Work() {
    addrnorm::Address address;
    addrnorm::Result r;
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      Batch* b = nullptr;
      more_.wait(lock, [&] {
        if (stop_) return true;
        for (Batch* q : queue_) {
          if (q->next_chunk < q->chunk_count()) {
            b = q;
            return true;
          }
        }
        return false;
      });
      if (b == nullptr) return;  // stopped
      const size_t index = b->next_chunk++;
      lock.unlock();
      const bool ok = Run(*b, index, address, r);
      lock.lock();
      failed_ |= !ok;
      if (++b->done_chunks == b->chunk_count()) done_.notify_all();
    }
  }

  // A chunk's rows; false when memory ran out (the only failure the engine's
  // call can have), which must not end the process from a worker thread.
  bool Run(Batch& b, size_t index, addrnorm::Address& address, addrnorm::Result& r) {
    try {
      b.RunChunk(index, options_, address, r);
      return true;
    } catch (const std::bad_alloc&) {
      return false;
    }
  }

  const addrnorm::Options& options_;
  std::mutex mutex_;
  std::condition_variable more_, done_;
  std::vector<Batch*> queue_;
  bool stop_ = false;
  bool failed_ = false;
  std::vector<std::thread> threads_;
};

// A column given as any sequence; PySequence_Fast keeps a list or tuple as it
// is and copies anything else (a numpy array, a pandas Series) into a list.
struct Column {
  py::object seq;  // null for a column not given
  size_t size() const { return seq ? static_cast<size_t>(PySequence_Fast_GET_SIZE(seq.ptr())) : 0; }
  PyObject* at(size_t i) const { return PySequence_Fast_GET_ITEM(seq.ptr(), i); }
};

Column ToColumn(py::handle values, const char* name) {
  Column c;
  if (values.is_none()) return c;
  if (PyUnicode_Check(values.ptr()) || PyBytes_Check(values.ptr())) {
    throw py::type_error(std::string(name) + " must be a sequence of values, not a single string");
  }
  PyObject* seq = PySequence_Fast(values.ptr(), "");
  if (seq == nullptr) {
    PyErr_Clear();
    throw py::type_error(std::string(name) + " must be a sequence (list, tuple, array, Series), not " +
                         Py_TYPE(values.ptr())->tp_name);
  }
  c.seq = py::reinterpret_steal<py::object>(seq);
  return c;
}

// The country names of a run are few: one str object each, shared.
class NameCache {
 public:
  PyObject* Get(const std::u16string& name, Width w) {
    auto it = names_.find(name);
    if (it == names_.end()) {
      PyObject* s = NewStr(name.data(), name.size(), w);
      if (s == nullptr) throw py::error_already_set();
      it = names_.emplace(name, py::reinterpret_steal<py::object>(s)).first;
    }
    return it->second.ptr();  // borrowed: the cache holds it
  }

 private:
  std::unordered_map<std::u16string, py::object> names_;
};

py::tuple NormalizeMany(py::handle streets, py::handle cities, py::handle states, py::handle zips,
                        py::handle countries, py::object threads_arg, bool record_errors,
                        int language, int default_language, int second_language, bool english) {
  const addrnorm::Options options =
      MakeOptions(language, default_language, second_language, english);
  static const char* const kArgNames[kFieldCount] = {"streets", "cities", "states", "zips",
                                                     "countries"};
  const py::handle args[kFieldCount] = {streets, cities, states, zips, countries};
  Column columns[kFieldCount];
  size_t rows = 0;
  bool any = false;
  for (size_t i = 0; i < kFieldCount; ++i) {
    columns[i] = ToColumn(args[i], kArgNames[i]);
    if (!columns[i].seq) continue;
    if (any && columns[i].size() != rows) {
      throw py::value_error(std::string(kArgNames[i]) + " has " + std::to_string(columns[i].size()) +
                            " values, the columns before it " + std::to_string(rows));
    }
    rows = columns[i].size();
    any = true;
  }
  size_t threads = std::max(1u, std::thread::hardware_concurrency());
  if (!threads_arg.is_none()) {
    const long t = threads_arg.cast<long>();
    if (t < 1) throw py::value_error("threads must be at least 1");
    threads = static_cast<size_t>(std::min(t, 1024L));
  }
  threads = std::max<size_t>(1, std::min(threads, rows / kMinRowsPerThread));

  PyObject* out[6];
  py::object owned[6];
  for (int c = 0; c < 6; ++c) {
    out[c] = PyList_New(static_cast<Py_ssize_t>(rows));
    if (out[c] == nullptr) throw py::error_already_set();
    owned[c] = py::reinterpret_steal<py::object>(out[c]);
  }
  NameCache names;

  // A batch's fields, read with the GIL held; a value of a wrong type is
  // kept as the row's error and raised (or recorded) in row order below.
  auto gather = [&](size_t first) {
    const size_t n = std::min(kRowsPerThreadInBatch * threads, rows - first);
    auto batch = std::make_unique<Batch>(first, n);
    for (size_t row = 0; row < n; ++row) {
      for (size_t i = 0; i < kFieldCount; ++i) {
        if (!columns[i].seq) continue;
        std::string reason;
        if (!FieldText(columns[i].at(first + row), i, batch->field(row, i).text, reason) &&
            batch->type_error(row).empty()) {
          batch->type_error(row) = std::move(reason);
        }
      }
    }
    return batch;
  };

  auto fill = [&](const Batch& batch) {
    std::vector<PyObject*> chunk_names;
    const Chunk* chunk = nullptr;
    for (size_t row = 0; row < batch.rows(); ++row) {
      const Py_ssize_t at = static_cast<Py_ssize_t>(batch.first() + row);
      const RowResult& r = batch.result(row);
      if (!batch.type_error(row).empty() || r.nul_field >= 0) {
        const bool wrong_type = !batch.type_error(row).empty();
        const std::string reason = wrong_type ? batch.type_error(row)
                                              : addrnorm::NulInFieldReason(r.nul_field);
        if (!record_errors) {
          const std::string what = "row " + std::to_string(at) + ": " + reason;
          if (wrong_type) throw py::type_error(what);
          throw py::value_error(what);
        }
        for (int c = 0; c < 5; ++c) {
          Py_INCREF(Py_None);
          PyList_SET_ITEM(out[c], at, Py_None);
        }
        PyObject* e = PyUnicode_FromStringAndSize(reason.data(), static_cast<Py_ssize_t>(reason.size()));
        if (e == nullptr) throw py::error_already_set();
        PyList_SET_ITEM(out[5], at, e);
        continue;
      }
      const Chunk& c = batch.chunk_of(row);
      if (&c != chunk) {
        chunk = &c;
        chunk_names.assign(c.names.size(), nullptr);
      }
      PyObject*& name = chunk_names[r.name_id];
      if (name == nullptr) name = names.Get(c.names[r.name_id], c.name_widths[r.name_id]);
      PyObject* line = NewStr(c.text.data() + r.line_at, r.line_units, r.line_width);
      if (line == nullptr) throw py::error_already_set();
      Py_INCREF(name);
      PyList_SET_ITEM(out[0], at, line);
      PyList_SET_ITEM(out[1], at, PyLong_FromLong(r.slice_start));
      PyList_SET_ITEM(out[2], at, PyLong_FromLong(r.slice_length));
      PyList_SET_ITEM(out[3], at, name);
      PyList_SET_ITEM(out[4], at, PyLong_FromLong(r.format_id));
      Py_INCREF(Py_None);
      PyList_SET_ITEM(out[5], at, Py_None);
    }
  };

  // Declared before the pool, so that the workers have stopped before any
  // batch they might hold goes.
  std::unique_ptr<Batch> current, next;
  Pool pool(threads - 1, options);
  if (rows > 0) {
    current = gather(0);
    pool.Publish(current.get());
  }
  while (current) {
    const size_t after = current->first() + current->rows();
    if (after < rows) {
      next = gather(after);
      pool.Publish(next.get());
    }
    {
      py::gil_scoped_release release;
      pool.Finish(current.get());
    }
    fill(*current);
    current = std::move(next);
  }
  return py::make_tuple(owned[0], owned[1], owned[2], owned[3], owned[4], owned[5]);
}

// ---- decisions and helpers -------------------------------------------------

// A text argument of the helpers: str or None, no NUL.
std::u16string HelperText(py::handle value, const char* name) {
  std::u16string out;
  if (value.is_none()) return out;
  if (!PyUnicode_Check(value.ptr())) {
    throw py::type_error(std::string(name) + " must be a str or None, not " +
                         Py_TYPE(value.ptr())->tp_name);
  }
  if (PyUnicode_READY(value.ptr()) != 0) throw py::error_already_set();
  AppendUnits(value.ptr(), out);
  if (addrnorm::HasNul(out)) throw py::value_error(std::string("a NUL character in ") + name);
  return out;
}

void CheckLanguage(int language, bool allow_none = true) {
  if (language > 63 || language < (allow_none ? -1 : 0)) {
    throw py::value_error("a language number is " + std::string(allow_none ? "-1 (none) or " : "") +
                          "0-63, not " + std::to_string(language));
  }
}

py::object CountryName(py::handle country, int language) {
  CheckLanguage(language);
  const std::u16string code = addrnorm::CanonicalCountryCode(HelperText(country, "country"));
  if (code.size() != 2 || GetCountryCodeIndex(code.c_str()) < 0) return py::none();
  char16_t name[kCountryNameUnits + 2] = {};
  GetCountryNameByLang(name, code.c_str(), language);
  if (name[0] == 0) return py::none();
  return ToStr(std::u16string_view(name, static_cast<size_t>(wcslena(name))));
}

py::str DecideName(py::handle street, py::handle city, py::handle state, py::handle country,
                   int language, int default_language) {
  CheckLanguage(language);
  CheckLanguage(default_language);
  const std::u16string a = HelperText(street, "street"), b = HelperText(city, "city"),
                       c = HelperText(state, "state");
  const std::u16string code = addrnorm::CanonicalCountryCode(HelperText(country, "country"));
  char16_t name[80] = {};
  DecideCountryName(a.c_str(), b.c_str(), c.c_str(), code.c_str(), name, language,
                    default_language);
  return ToStr(std::u16string_view(name, static_cast<size_t>(wcslena(name))));
}

py::tuple DecideFormat(py::handle country, py::handle country_name, int language,
                       int second_language, bool english) {
  CheckLanguage(language);
  CheckLanguage(second_language);
  const std::u16string given = addrnorm::CanonicalCountryCode(HelperText(country, "country"));
  const std::u16string name = HelperText(country_name, "country_name");
  // As the record layer does: text that is no two-letter code cannot be in
  // the table, and the decision falls back on the name and the languages.
  char16_t code[3] = {};
  if (given.size() <= 2) {
    std::copy(given.begin(), given.end(), code);
  } else {
    code[0] = u'?';
  }
  const int format_id = DecideFormatID(code, name.empty() ? nullptr : name.c_str(), language,
                                       second_language, english);
  py::object decided = py::none();
  if (given.size() <= 2 && code[0] != 0) decided = ToStr(std::u16string_view(code, code[1] ? 2 : 1));
  if (given.size() > 2) decided = ToStr(given);
  return py::make_tuple(format_id, decided);
}

py::object CountryFromName(py::handle name_arg) {
  const std::u16string name = HelperText(name_arg, "name");
  int index = -1;
  bool languages[64] = {};
  if (name.empty() || !GetCtryCodeByCtryName(name.c_str(), index, languages)) return py::none();
  py::list found;
  for (int l = 0; l < 64; ++l) {
    if (languages[l]) found.append(l);
  }
  return py::make_tuple(ToStr(std::u16string_view(addr::CountryCode[index], 2)), found);
}

py::object LanguageOfCountry(py::handle country) {
  const std::u16string code = addrnorm::CanonicalCountryCode(HelperText(country, "country"));
  const int index = code.size() == 2 ? GetCountryCodeIndex(code.c_str()) : -1;
  if (index < 0) return py::none();
  const int language = GetLanguageByCtryCode(index);
  if (language < 0) return py::none();
  return py::int_(language);
}

py::object LanguageOfWindowsId(long identifier) {
  if (identifier < 0 || identifier > 0xFFFF) return py::none();
  const int language = MappingLang(static_cast<int>(identifier));
  if (language < 0) return py::none();
  return py::int_(language);
}

py::str HanjaToHangul(py::handle text_arg) {
  std::u16string text = HelperText(text_arg, "text");
  HanjeToHangul(text.data());
  return ToStr(text);
}

// ---- the scrambler ---------------------------------------------------------

PyObject* scrambler_error = nullptr;

[[noreturn]] void RaiseScramblerError(int32_t code, const std::string& what) {
  py::object error = py::reinterpret_borrow<py::object>(scrambler_error);
  PyErr_SetObject(scrambler_error, error(code, what).ptr());
  throw py::error_already_set();
}

// Bytes-like input read as one contiguous run of bytes.
class ByteView {
 public:
  ByteView(py::handle value, const char* name) {
    if (PyUnicode_Check(value.ptr()) ||
        PyObject_GetBuffer(value.ptr(), &view_, PyBUF_SIMPLE) != 0) {
      PyErr_Clear();
      throw py::type_error(std::string(name) + " must be bytes-like, not " +
                           Py_TYPE(value.ptr())->tp_name);
    }
    held_ = true;
  }
  ~ByteView() {
    if (held_) PyBuffer_Release(&view_);
  }
  ByteView(const ByteView&) = delete;
  ByteView& operator=(const ByteView&) = delete;
  const uint8_t* data() const { return static_cast<const uint8_t*>(view_.buf); }
  size_t size() const { return static_cast<size_t>(view_.len); }

 private:
  Py_buffer view_{};
  bool held_ = false;
};

// The scrambler counts in 32-bit lengths.
constexpr size_t kMaxPayload = INT32_MAX - 4;

py::bytes EncodeRequest(py::handle data_arg) {
  ByteView data(data_arg, "data");
  if (data.size() > kMaxPayload) RaiseScramblerError(-307, "data longer than the scrambler takes");
  std::string out(data.size() + 2, '\0');
  int32_t n;
  {
    py::gil_scoped_release release;
    n = EasyEncodeEx_Bin(data.data(), static_cast<int32_t>(data.size()),
                         scrambler::settings::kUrlKey, scrambler::settings::kUrlKeyLength,
                         reinterpret_cast<unsigned char*>(out.data()));
  }
  if (n < 0) RaiseScramblerError(n, data.size() == 0 ? "empty data" : "the scrambler refused the data");
  out.resize(static_cast<size_t>(n));
  return py::bytes(out);
}

py::bytes DecodeResponse(py::handle response_arg, py::handle key_arg) {
  ByteView response(response_arg, "response");
  if (!PyUnicode_Check(key_arg.ptr())) {
    throw py::type_error(std::string("key must be a str (its UTF-16 units are the key), not ") +
                         Py_TYPE(key_arg.ptr())->tp_name);
  }
  std::u16string key;
  if (PyUnicode_READY(key_arg.ptr()) != 0) throw py::error_already_set();
  AppendUnits(key_arg.ptr(), key);
  if (response.size() > kMaxPayload || key.size() > kMaxPayload / 2) {
    RaiseScramblerError(-307, "response or key longer than the scrambler takes");
  }
  std::vector<uint8_t> key_bytes(2 * key.size());
  scrambler::Utf16KeyBytes(reinterpret_cast<const uint16_t*>(key.data()), key.size(),
                           key_bytes.data());
  std::vector<uint8_t> work(response.size() + 4);
  int32_t n;
  {
    py::gil_scoped_release release;
    n = scrambler::DecodeServerResponse(response.data(), static_cast<int32_t>(response.size()),
                                        key_bytes.data(), static_cast<int32_t>(key_bytes.size()),
                                        work.data(), work.size(), scrambler::kLibraryForm);
  }
  if (n <= 0) {
    const char* what = n == -2           ? "checksum differs: wrong key or damaged response"
                       : n == -307       ? "bad argument: response below 2 bytes or empty key"
                       : n == scrambler::kResponseRc4Failed ? "the RC4 stage refused to run"
                                                            : "no data: empty result or no memory";
    RaiseScramblerError(n, what);
  }
  return py::bytes(reinterpret_cast<const char*>(work.data()), static_cast<size_t>(n));
}

// The keyed chain alone, under any key: what the server does with the URL
// key and the client's keys.
py::bytes Scramble(py::handle data_arg, py::handle key_arg) {
  ByteView data(data_arg, "data"), key(key_arg, "key");
  if (data.size() > kMaxPayload || key.size() > kMaxPayload) {
    RaiseScramblerError(-307, "data or key longer than the scrambler takes");
  }
  std::string out(data.size() + 2, '\0');
  int32_t n;
  {
    py::gil_scoped_release release;
    n = EasyEncodeEx_Bin(data.data(), static_cast<int32_t>(data.size()), key.data(),
                         static_cast<int32_t>(key.size()), reinterpret_cast<unsigned char*>(out.data()));
  }
  if (n < 0) RaiseScramblerError(n, "bad argument: empty data or empty key");
  out.resize(static_cast<size_t>(n));
  return py::bytes(out);
}

py::bytes Unscramble(py::handle payload_arg, py::handle key_arg) {
  ByteView payload(payload_arg, "payload"), key(key_arg, "key");
  if (payload.size() > kMaxPayload || key.size() > kMaxPayload) {
    RaiseScramblerError(-307, "payload or key longer than the scrambler takes");
  }
  std::string out(std::max<size_t>(payload.size(), 2), '\0');
  int32_t n;
  {
    py::gil_scoped_release release;
    n = EasyDecodeEx_Bin(payload.data(), static_cast<int32_t>(payload.size()), key.data(),
                         static_cast<int32_t>(key.size()), reinterpret_cast<unsigned char*>(out.data()));
  }
  if (n < 0 || (n == 0 && payload.size() != 2)) {
    RaiseScramblerError(n, n == -2 ? "checksum differs: wrong key or damaged payload"
                           : n == 0 ? "no memory"
                                    : "bad argument: payload below 2 bytes or empty key");
  }
  out.resize(static_cast<size_t>(n));
  return py::bytes(out);
}

}  // namespace
}  // namespace cardaddr

PYBIND11_MODULE(_native, m) {
  using namespace cardaddr;
  namespace py = pybind11;
  m.doc() = "The native part of cardaddr; use the cardaddr package, not this module.";
  m.attr("__version__") = CARDADDR_VERSION;

  result_type = PyStructSequence_NewType(&kResultDesc);
  if (result_type == nullptr) throw py::error_already_set();
  m.attr("Result") = py::reinterpret_steal<py::object>(reinterpret_cast<PyObject*>(result_type));

  py::object exception = py::module_::import("cardaddr._errors").attr("ScramblerError");
  scrambler_error = exception.ptr();
  Py_INCREF(scrambler_error);

  m.def("normalize", &Normalize, py::arg("street"), py::arg("city") = py::none(),
        py::arg("state") = py::none(), py::arg("zip") = py::none(),
        py::arg("country") = py::none(), py::kw_only(), py::arg("language") = -1,
        py::arg("default_language") = -1, py::arg("second_language") = -1,
        py::arg("english") = false,
        R"(Normalises one address; returns a Result (line, slice_start, slice_length,
country_name, format_id) equal to what addrnorm writes for it.

Each field is a str, None (empty), NaN (empty) or an int (its digits).  The
country is a two-letter code; blanks around it and lower case are accepted,
GB is read as UK.  A NUL character raises ValueError; another type TypeError.
Lone surrogates are passed to the engine as the UTF-16 units they are.

language: the card's language number (-1 none, 0-63); default_language: the
language of country names when no rule applies; second_language and english:
inputs of the format decision.)");

  m.def("_normalize_many", &NormalizeMany, py::arg("streets"), py::arg("cities"),
        py::arg("states"), py::arg("zips"), py::arg("countries"), py::arg("threads"),
        py::arg("record_errors"), py::arg("language"), py::arg("default_language"),
        py::arg("second_language"), py::arg("english"),
        "Columns (line, slice_start, slice_length, country_name, format_id, error) of many "
        "addresses; see cardaddr.normalize_many.");

  m.def("country_name", &CountryName, py::arg("country"), py::arg("language"),
        "The name of the country with this two-letter code in the language with this number\n"
        "(a language without names of its own reads English ones); None for an unknown\n"
        "code or a language number that reads no names (-1).");
  m.def("decide_country_name", &DecideName, py::arg("street") = py::none(),
        py::arg("city") = py::none(), py::arg("state") = py::none(),
        py::arg("country") = py::none(), py::kw_only(), py::arg("language") = -1,
        py::arg("default_language") = -1,
        "The country name addrnorm writes for a card: in the card's language, else the\n"
        "language the address text is written in, else default_language, else English.");
  m.def("decide_format", &DecideFormat, py::arg("country") = py::none(),
        py::arg("country_name") = py::none(), py::kw_only(), py::arg("language") = -1,
        py::arg("second_language") = -1, py::arg("english") = false,
        "(format_id, country): the address format (1-10) decided from the code, else the\n"
        "written country name, else the languages; country is the code, filled in from the\n"
        "name when none was given (None when still unknown).");
  m.def("country_from_name", &CountryFromName, py::arg("name"),
        "(country code, [language numbers that write the name exactly so]) of a country\n"
        "name in any of the tables' languages (case folded), or None.");
  m.def("language_of_country", &LanguageOfCountry, py::arg("country"),
        "The language number of a country's main language, or None.");
  m.def("language_of_windows_id", &LanguageOfWindowsId, py::arg("identifier"),
        "The language number of a Windows language identifier (e.g. 0x0412 -> 16), or None.");
  m.def("hanja_to_hangul", &HanjaToHangul, py::arg("text"),
        "The text with every Hanja replaced by its Korean reading in Hangul.");
  m.def("encode_request", &EncodeRequest, py::arg("data"),
        "Scrambles request data for the server under the built-in URL key: len(data) + 2\n"
        "bytes.  Raises ScramblerError (code -307 for empty data).");
  m.def("scramble", &Scramble, py::arg("data"), py::arg("key"),
        "The keyed XOR chain with its checksum under any key (bytes): len(data) + 2 bytes.\n"
        "Raises ScramblerError -307 for empty data or an empty key.");
  m.def("unscramble", &Unscramble, py::arg("payload"), py::arg("key"),
        "The data of a scrambled payload (bytes key).  Raises ScramblerError: -2 checksum\n"
        "differs, -307 bad argument, 0 no memory.");
  m.def("decode_response", &DecodeResponse, py::arg("response"), py::arg("key"),
        "A server response back to plain bytes: unscrambled with the key (a str, read as\n"
        "its UTF-16 units), then both RC4 layers removed.  Raises ScramblerError with the\n"
        "code: -2 checksum differs, -307 bad argument, 0 empty result, -1000 RC4 failed.");
}
