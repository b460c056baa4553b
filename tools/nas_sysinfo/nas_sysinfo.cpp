// nas_sysinfo: asks the NAS system library one question per run, prints the
// return code and, on success, the values, and exits with the return code.
#include <strings.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>

#include "vendor_asapi.h"

namespace {

// The shared result buffers.  Buffer A also holds the end time and buffer B
// the start time of the daylight-saving query.
union ResultA {
  char text[56];
  std::tm time;
};
union ResultB {
  char text[64];
  std::tm time;
};
static_assert(sizeof(std::tm) <= sizeof(ResultA::text));

// The text buffers are separate objects (so that a checked build notices any
// read past one of them); the counters are shared by the list and usage calls.
struct Results {
  ResultA& a;
  ResultB& b;
  int length = 0;
  int count = 0;
  long long used = -1;
  long long total = -1;
};

// Exit status when a list buffer cannot be allocated.
constexpr int kAllocationFailed = EXIT_FAILURE;

// The shell sees only the low 8 bits of the library's code; a failure whose
// code is a multiple of 256 must still not read as success.
int ExitStatus(int code) {
  if (code != 0 && (code & 0xFF) == 0) return EXIT_FAILURE;
  return code;
}

// The library need not terminate what it writes: print at most the buffer.
template <std::size_t N>
int Shown(const char (&)[N]) {
  return static_cast<int>(N);
}

struct FreeDeleter {
  void operator()(char* p) const { std::free(p); }
};
using ListBuffer = std::unique_ptr<char, FreeDeleter>;

// A zeroed list buffer of `size` bytes, or null (after the "Can't allocate"
// line) when the size is not one the library can be given or memory runs out.
ListBuffer AllocateList(long long size) {
  char* p = nullptr;
  if (size >= 1 && size <= INT_MAX) p = static_cast<char*>(std::calloc(size, 1));
  if (p == nullptr) std::printf("[SYS_INFO]: Can't allocate buffer of %lld bytes.\n", size);
  return ListBuffer(p);
}

int ToInt(const char* text) { return static_cast<int>(std::strtol(text, nullptr, 10)); }

// ---- Commands without operands ---------------------------------------------

int GetModel(char**, Results& r) {
  r.a.text[0] = 0;
  const int code = Asapi_Get_NAS_Model(16, r.a.text);
  std::printf("[SYS_INFO]: Asapi_Get_NAS_Model(): %d, Model: %.*s\n", code, Shown(r.a.text),
              r.a.text);
  return code;
}

int GetSerial(char**, Results& r) {
  r.a.text[0] = 0;
  const int code = Asapi_Get_NAS_Serial(20, r.a.text);
  std::printf("[SYS_INFO]: Asapi_Get_NAS_Serial(): %d, Serial: %.*s\n", code, Shown(r.a.text),
              r.a.text);
  return code;
}

constexpr int kNoDaylightSaving = -61;

void PrintTime(const char* which, const std::tm& t) {
  // Widened so that no value the library leaves there can overflow.
  std::printf("[SYS_INFO]: %s time: %lld/%lld/%d(Y/M/D), %d:%d:%d\n", which, t.tm_year + 1900LL,
              t.tm_mon + 1LL, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
}

int GetDaylightSaving(char**, Results& r) {
  int in_daylight_saving = 0;
  const int code = Asapi_Get_Daylight_Saving(&r.b.time, &r.a.time, &in_daylight_saving);
  std::printf("[SYS_INFO]: Asapi_Get_Daylight_Saving(): %d\n", code);
  if (code == kNoDaylightSaving) std::printf("[SYS_INFO]: No daylight saving in this time zone.\n");
  if (code == 0) {
    PrintTime("Starting", r.b.time);
    PrintTime("Ending", r.a.time);
    std::printf("[SYS_INFO]: In daylight saving ? %d\n", in_daylight_saving);
  }
  return code;
}

int GetHostId(char**, Results& r) {
  const int code = Asapi_Get_Host_Id(18, r.a.text);
  std::printf("[SYS_INFO]: Asapi_Get_Host_Id(): %d\n", code);
  if (code == 0) std::printf("[SYS_INFO]: Host ID: %.*s\n", Shown(r.a.text), r.a.text);
  return code;
}

int GetGatewayNetif(char**, Results& r) {
  const int code = Asapi_Get_Default_Gateway_Netif(0, 64, r.b.text);
  std::printf("[SYS_INFO]: Asapi_Get_Default_Gateway_Netif(): %d\n", code);
  if (code == 0) std::printf("[SYS_INFO]: Default gateway: %.*s\n", Shown(r.b.text), r.b.text);
  return code;
}

int GetDnsIp(char**, Results& r) {
  const int code = Asapi_Get_Dns_Ip(0, 16, r.a.text, 16, r.b.text);
  std::printf("[SYS_INFO]: Asapi_Get_Dns_Ip(): %d\n", code);
  if (code == 0) {
    std::printf("[SYS_INFO]: IP of primary DNS: %.*s, IP of secondary DNS: %.*s\n",
                Shown(r.a.text), r.a.text, Shown(r.b.text), r.b.text);
  }
  return code;
}

// Alias names first, then real names; the real names are asked for even when
// the alias list could not be read.
int GetNetifList(char**, Results& r) {
  constexpr int kAliasNames = 0;
  constexpr int kRealNames = 1;

  // 1. Length of the alias list.
  int code = Asapi_Get_Netif_Name_List(kAliasNames, 0, nullptr, &r.length, nullptr);
  std::printf(
      "[SYS_INFO]: Asapi_Get_Netif_Name_List(): %d. Required buffer size for interface alias "
      "name list: %lld\n",
      code, r.length + 1LL);
  if (code != 0) return code;

  // 2. The alias list.
  long long size = r.length + 1LL;
  ListBuffer list = AllocateList(size);
  if (!list) return kAllocationFailed;
  code = Asapi_Get_Netif_Name_List(kAliasNames, static_cast<int>(size), list.get(), &r.length,
                                   &r.count);
  std::printf("[SYS_INFO]: Asapi_Get_Netif_Name_List(): %d.\n", code);
  if (code == 0) {
    std::printf("[SYS_INFO]: Interface alias name list: %.*s (Length: %d bytes, Interface number: "
                "%d)\n",
                static_cast<int>(size), list.get(), r.length, r.count);
  }

  // 3. Length of the real-name list.
  code = Asapi_Get_Netif_Name_List(kRealNames, 0, nullptr, &r.length, nullptr);
  std::printf(
      "[SYS_INFO]: Asapi_Get_Netif_Name_List(OPT_GETIFLIST_REAL_NAME): %d. Required buffer size "
      "for interface real name list: %lld\n",
      code, r.length + 1LL);
  if (code != 0) return code;

  // 4. A larger buffer only when the alias list's is too small.
  if (size <= r.length) {
    list.reset();
    size = r.length + 1LL;
    list = AllocateList(size);
    if (!list) return kAllocationFailed;
  }

  // 5. The real-name list.
  code = Asapi_Get_Netif_Name_List(kRealNames, static_cast<int>(size), list.get(), &r.length,
                                   &r.count);
  std::printf("[SYS_INFO]: Asapi_Get_Netif_Name_List(OPT_GETIFLIST_REAL_NAME): %d.\n", code);
  if (code == 0) {
    std::printf("[SYS_INFO]: Interface real name list: %.*s (Length: %d bytes, interface number: "
                "%d)\n",
                static_cast<int>(size), list.get(), r.length, r.count);
  }
  return code;
}

int GetAvailableVolumeList(char**, Results& r) {
  // 1. Length of the list.
  int code = Asapi_Get_Available_Volume_Id_List(0, 0, nullptr, &r.length, nullptr);
  std::printf("[SYS_INFO]: Asapi_Get_Available_Volume_Id_List(): %d.\n", code);
  if (code != 0) return code;

  // 2. Its buffer.
  const long long size = r.length + 1LL;
  std::printf("Required buffer size for available volume id list: %lld\n", size);
  ListBuffer list = AllocateList(size);
  if (!list) return kAllocationFailed;

  // 3. The list.
  r.count = 0;
  code = Asapi_Get_Available_Volume_Id_List(0, static_cast<int>(size), list.get(), &r.length,
                                            &r.count);
  std::printf("[SYS_INFO]: Asapi_Get_Available_Volume_Id_List(): %d.\n", code);
  if (code == 0) {
    std::printf("Available volume id list: %.*s (length: %d bytes, number of volumes: %d.)\n",
                static_cast<int>(size), list.get(), r.length, r.count);
  }
  return code;
}

// ---- Commands with operands ------------------------------------------------

int GetNetifInfo(char** operands, Results& r) {
  const char* netif = operands[0];
  const int code = Asapi_Get_Netif_Info(0, netif, 8, r.a.text, 16, r.b.text);
  std::printf("[SYS_INFO]: Asapi_Get_Netif_Info(%s): %d.\n", netif, code);
  if (code == 0) {
    std::printf("[SYS_INFO]: interface real name: %.*s, IP: %.*s\n", Shown(r.a.text), r.a.text,
                Shown(r.b.text), r.b.text);
  }
  return code;
}

int GetNetifIp(char** operands, Results& r) {
  const char* netif = operands[0];
  const int code = Asapi_Get_Netif_Ip(0, netif, 16, r.a.text);
  std::printf("[SYS_INFO]: Asapi_Get_Netif_Ip(%s): %d.\n", netif, code);
  if (code == 0) std::printf("[SYS_INFO]: IP: %.*s\n", Shown(r.a.text), r.a.text);
  return code;
}

int GetNetifMac(char** operands, Results& r) {
  const char* netif = operands[0];
  const int code = Asapi_Get_Netif_Mac(0, netif, 18, r.a.text);
  std::printf("[SYS_INFO]: Asapi_Get_Netif_Mac(%s): %d.\n", netif, code);
  if (code == 0) std::printf("[SYS_INFO]: MAC address: %.*s\n", Shown(r.a.text), r.a.text);
  return code;
}

int IsVolumeReady(char** operands, Results&) {
  const int volume = ToInt(operands[0]);
  const int code = Asapi_Is_Volume_Ready(volume);
  std::printf("[SYS_INFO]: Asapi_Is_Volume_Ready(%d): %d.\n", volume, code);
  return code;
}

int GetVolumeUsage(char** operands, Results& r) {
  const int volume = ToInt(operands[0]);
  r.used = -1;
  r.total = -1;
  const int code = Asapi_Get_Volume_Usage(volume, &r.used, &r.total);
  std::printf("[SYS_INFO]: Asapi_Get_Volume_Usage(%d): %d.\n", volume, code);
  if (code == 0) {
    std::printf("Used size: %lld (bytes), total size: %lld (bytes).\n", r.used, r.total);
  }
  return code;
}

int ChangePort(char** operands, Results&) {
  const int code = Asapi_Change_Registered_Port_Number(0, ToInt(operands[0]), ToInt(operands[1]));
  std::printf("[SYS_INFO]: Asapi_Change_Registered_Port_Number(): %d.\n", code);
  return code;
}

// ---- Selection -------------------------------------------------------------

struct Command {
  const char* word;
  int operands_needed;
  int (*run)(char** operands, Results& results);
};

// Searched in this order; a command given with too few operands is unknown.
constexpr Command kCommands[] = {
    {"-getmodel", 0, GetModel},
    {"-getserial", 0, GetSerial},
    {"-getdaylightsaving", 0, GetDaylightSaving},
    {"-hostid", 0, GetHostId},
    {"-gatewaynetif", 0, GetGatewayNetif},
    {"-dnsip", 0, GetDnsIp},
    {"-netiflist", 0, GetNetifList},
    {"-netifinfo", 1, GetNetifInfo},
    {"-netifip", 1, GetNetifIp},
    {"-netifmac", 1, GetNetifMac},
    {"-isvolready", 1, IsVolumeReady},
    {"-volusage", 1, GetVolumeUsage},
    {"-availvollist", 0, GetAvailableVolumeList},
    {"-chport", 2, ChangePort},
};

void Usage() {
  std::printf(
      "Usage:  nas_sysinfo -getmodel\n"
      "        nas_sysinfo -getserial\n"
      "        nas_sysinfo -getdaylightsaving\n"
      "        nas_sysinfo -hostid\n"
      "        nas_sysinfo -gatewaynetif\n"
      "        nas_sysinfo -dnsip\n"
      "\n");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    Usage();
    return 0;
  }
  const int operands = argc - 2;
  for (const Command& command : kCommands) {
    if (strcasecmp(argv[1], command.word) == 0 && operands >= command.operands_needed) {
      ResultA a{};
      ResultB b{};
      Results results{a, b};
      const int code = command.run(argv + 2, results);
      std::fflush(stdout);
      return ExitStatus(code);
    }
  }
  Usage();
  return 0;
}
