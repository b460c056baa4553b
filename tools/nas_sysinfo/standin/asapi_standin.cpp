// Stand-in for the NAS system library, for building and testing nas_sysinfo
// where the NAS's own library is missing.  Nothing here is used on a NAS.
//
// Every answer comes from the environment variable ASAPI_STANDIN, a list of
// entries separated by ';'.  An entry names a call, its return code and the
// values it hands back, separated by '|':
//
//   Asapi_Get_NAS_Model=0|TS-453D;Asapi_Get_Netif_Name_List=0|9;...
//
// Each call takes the next unused entry with its name (so a call made twice
// is scripted twice); a call without an entry returns -1.  An empty value
// leaves the caller's variable as it was.  Values per call:
//
//   text calls (model, serial, host id, gateway, ip, mac)  text
//   Asapi_Get_Dns_Ip                       primary | secondary
//   Asapi_Get_Netif_Info                   real name | ip
//   Asapi_Get_Daylight_Saving              start | end | flag, times as
//                                          "Y/M/D h:m:s" (month 1-12)
//   Asapi_Get_Volume_Usage                 used | total
//   Asapi_Get_Netif_Name_List and          length | count | list; without a
//   Asapi_Get_Available_Volume_Id_List     buffer only the length is written
//
// Text is copied like strncpy: at most the size the caller passed, with a
// terminator only when there is room.  Text that starts with '!' is copied
// whole without terminator, whatever the size (a library that oversteps).
//
// The entry "trace" makes every call print its arguments to standard output
// ("asapi: Asapi_Get_NAS_Model(16, buf)"; numbers passed by address are shown
// as "&value on entry"), so that tests see the exact sizes, options, operands
// and presets the program passes.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "vendor_asapi.h"

namespace {

struct Entry {
  std::string call;
  int code = 0;
  std::vector<std::string> values;
  bool used = false;
};

struct Script {
  std::vector<Entry> entries;
  bool trace = false;
};

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end - start));
    if (end == std::string::npos) return parts;
    start = end + 1;
  }
}

Script& TheScript() {
  static Script script = [] {
    Script s;
    const char* env = std::getenv("ASAPI_STANDIN");
    if (env == nullptr) return s;
    for (const std::string& item : Split(env, ';')) {
      if (item == "trace") {
        s.trace = true;
        continue;
      }
      const std::size_t eq = item.find('=');
      if (eq == std::string::npos) continue;
      Entry e;
      e.call = item.substr(0, eq);
      std::vector<std::string> fields = Split(item.substr(eq + 1), '|');
      e.code = std::atoi(fields[0].c_str());
      e.values.assign(fields.begin() + 1, fields.end());
      s.entries.push_back(std::move(e));
    }
    return s;
  }();
  return script;
}

// The next entry for `call`, or null (the call then returns -1).
const Entry* Next(const char* call) {
  for (Entry& e : TheScript().entries) {
    if (!e.used && e.call == call) {
      e.used = true;
      return &e;
    }
  }
  std::fprintf(stderr, "asapi stand-in: no entry for %s\n", call);
  return nullptr;
}

const std::string* Value(const Entry& e, std::size_t i) {
  if (i >= e.values.size() || e.values[i].empty()) return nullptr;
  return &e.values[i];
}

void PutText(const Entry& e, std::size_t i, int size, char* out) {
  const std::string* v = Value(e, i);
  if (v == nullptr || out == nullptr) return;
  if ((*v)[0] == '!') {
    std::memcpy(out, v->data() + 1, v->size() - 1);
    return;
  }
  if (size <= 0) return;
  const std::size_t room = static_cast<std::size_t>(size);
  const std::size_t n = v->size() < room ? v->size() : room;
  std::memcpy(out, v->data(), n);
  if (n < room) out[n] = 0;
}

template <typename T>
void PutNumber(const Entry& e, std::size_t i, T* out) {
  const std::string* v = Value(e, i);
  if (v != nullptr && out != nullptr) *out = static_cast<T>(std::strtoll(v->c_str(), nullptr, 10));
}

void PutTime(const Entry& e, std::size_t i, std::tm* out) {
  const std::string* v = Value(e, i);
  if (v == nullptr || out == nullptr) return;
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  std::sscanf(v->c_str(), "%d/%d/%d %d:%d:%d", &y, &mo, &d, &h, &mi, &s);
  out->tm_year = y - 1900;
  out->tm_mon = mo - 1;
  out->tm_mday = d;
  out->tm_hour = h;
  out->tm_min = mi;
  out->tm_sec = s;
}

const char* Ptr(const void* p, const char* name) { return p != nullptr ? name : "null"; }

// A number the caller passes by address, shown with the value it holds on entry.
template <typename T>
std::string Ref(const T* p) {
  return p != nullptr ? "&" + std::to_string(*p) : "null";
}

template <typename... Args>
void Trace(const char* format, Args... args) {
  if (!TheScript().trace) return;
  std::printf("asapi: ");
  std::printf(format, args...);
  std::printf("\n");
}

// Calls that hand back one text.
int OneText(const char* call, int size, char* out) {
  const Entry* e = Next(call);
  if (e == nullptr) return -1;
  PutText(*e, 0, size, out);
  return e->code;
}

int List(const char* call, int size, char* list, int* length, int* count) {
  const Entry* e = Next(call);
  if (e == nullptr) return -1;
  PutNumber(*e, 0, length);
  if (list != nullptr) {
    PutNumber(*e, 1, count);
    PutText(*e, 2, size, list);
  }
  return e->code;
}

}  // namespace

extern "C" {

int Asapi_Get_NAS_Model(int size, char* model) {
  Trace("Asapi_Get_NAS_Model(%d, %s)", size, Ptr(model, "buf"));
  return OneText("Asapi_Get_NAS_Model", size, model);
}

int Asapi_Get_NAS_Serial(int size, char* serial) {
  Trace("Asapi_Get_NAS_Serial(%d, %s)", size, Ptr(serial, "buf"));
  return OneText("Asapi_Get_NAS_Serial", size, serial);
}

int Asapi_Get_Daylight_Saving(std::tm* start, std::tm* end, int* in_daylight_saving) {
  Trace("Asapi_Get_Daylight_Saving(%s, %s, %s)", Ptr(start, "tm"), Ptr(end, "tm"),
        Ref(in_daylight_saving).c_str());
  const Entry* e = Next("Asapi_Get_Daylight_Saving");
  if (e == nullptr) return -1;
  PutTime(*e, 0, start);
  PutTime(*e, 1, end);
  PutNumber(*e, 2, in_daylight_saving);
  return e->code;
}

int Asapi_Get_Host_Id(int size, char* host_id) {
  Trace("Asapi_Get_Host_Id(%d, %s)", size, Ptr(host_id, "buf"));
  return OneText("Asapi_Get_Host_Id", size, host_id);
}

int Asapi_Get_Default_Gateway_Netif(int option, int size, char* netif) {
  Trace("Asapi_Get_Default_Gateway_Netif(%d, %d, %s)", option, size, Ptr(netif, "buf"));
  return OneText("Asapi_Get_Default_Gateway_Netif", size, netif);
}

int Asapi_Get_Dns_Ip(int option, int primary_size, char* primary, int secondary_size,
                     char* secondary) {
  Trace("Asapi_Get_Dns_Ip(%d, %d, %s, %d, %s)", option, primary_size, Ptr(primary, "buf"),
        secondary_size, Ptr(secondary, "buf"));
  const Entry* e = Next("Asapi_Get_Dns_Ip");
  if (e == nullptr) return -1;
  PutText(*e, 0, primary_size, primary);
  PutText(*e, 1, secondary_size, secondary);
  return e->code;
}

int Asapi_Get_Netif_Name_List(int option, int size, char* list, int* length, int* count) {
  Trace("Asapi_Get_Netif_Name_List(%d, %d, %s, %s, %s)", option, size, Ptr(list, "buf"),
        Ref(length).c_str(), Ref(count).c_str());
  return List("Asapi_Get_Netif_Name_List", size, list, length, count);
}

int Asapi_Get_Netif_Info(int option, const char* netif, int real_name_size, char* real_name,
                         int ip_size, char* ip) {
  Trace("Asapi_Get_Netif_Info(%d, \"%s\", %d, %s, %d, %s)", option, netif ? netif : "(null)",
        real_name_size, Ptr(real_name, "buf"), ip_size, Ptr(ip, "buf"));
  const Entry* e = Next("Asapi_Get_Netif_Info");
  if (e == nullptr) return -1;
  PutText(*e, 0, real_name_size, real_name);
  PutText(*e, 1, ip_size, ip);
  return e->code;
}

int Asapi_Get_Netif_Ip(int option, const char* netif, int size, char* ip) {
  Trace("Asapi_Get_Netif_Ip(%d, \"%s\", %d, %s)", option, netif ? netif : "(null)", size,
        Ptr(ip, "buf"));
  return OneText("Asapi_Get_Netif_Ip", size, ip);
}

int Asapi_Get_Netif_Mac(int option, const char* netif, int size, char* mac) {
  Trace("Asapi_Get_Netif_Mac(%d, \"%s\", %d, %s)", option, netif ? netif : "(null)", size,
        Ptr(mac, "buf"));
  return OneText("Asapi_Get_Netif_Mac", size, mac);
}

int Asapi_Is_Volume_Ready(int volume_id) {
  Trace("Asapi_Is_Volume_Ready(%d)", volume_id);
  const Entry* e = Next("Asapi_Is_Volume_Ready");
  return e != nullptr ? e->code : -1;
}

int Asapi_Get_Volume_Usage(int volume_id, long long* used_bytes, long long* total_bytes) {
  Trace("Asapi_Get_Volume_Usage(%d, %s, %s)", volume_id, Ref(used_bytes).c_str(),
        Ref(total_bytes).c_str());
  const Entry* e = Next("Asapi_Get_Volume_Usage");
  if (e == nullptr) return -1;
  PutNumber(*e, 0, used_bytes);
  PutNumber(*e, 1, total_bytes);
  return e->code;
}

int Asapi_Get_Available_Volume_Id_List(int option, int size, char* list, int* length,
                                       int* count) {
  Trace("Asapi_Get_Available_Volume_Id_List(%d, %d, %s, %s, %s)", option, size, Ptr(list, "buf"),
        Ref(length).c_str(), Ref(count).c_str());
  return List("Asapi_Get_Available_Volume_Id_List", size, list, length, count);
}

int Asapi_Change_Registered_Port_Number(int option, int first_port, int second_port) {
  Trace("Asapi_Change_Registered_Port_Number(%d, %d, %d)", option, first_port, second_port);
  const Entry* e = Next("Asapi_Change_Registered_Port_Number");
  return e != nullptr ? e->code : -1;
}

}  // extern "C"
