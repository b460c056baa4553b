// The NAS system library calls that nas_sysinfo makes, declared from their
// call shapes: every call returns 0 on success or a negative code.  Sizes are
// the number of bytes the library may write into the buffer that follows.
#pragma once

#include <ctime>

extern "C" {

int Asapi_Get_NAS_Model(int size, char* model);
int Asapi_Get_NAS_Serial(int size, char* serial);
// -61: the time zone has no daylight saving.
int Asapi_Get_Daylight_Saving(std::tm* start, std::tm* end, int* in_daylight_saving);
int Asapi_Get_Host_Id(int size, char* host_id);
int Asapi_Get_Default_Gateway_Netif(int option, int size, char* netif);
int Asapi_Get_Dns_Ip(int option, int primary_size, char* primary, int secondary_size,
                     char* secondary);
// With no buffer (size 0) only the needed length is reported.
// option 0: interface alias names, 1: real names.
int Asapi_Get_Netif_Name_List(int option, int size, char* list, int* length, int* count);
int Asapi_Get_Netif_Info(int option, const char* netif, int real_name_size, char* real_name,
                         int ip_size, char* ip);
int Asapi_Get_Netif_Ip(int option, const char* netif, int size, char* ip);
int Asapi_Get_Netif_Mac(int option, const char* netif, int size, char* mac);
int Asapi_Is_Volume_Ready(int volume_id);
int Asapi_Get_Volume_Usage(int volume_id, long long* used_bytes, long long* total_bytes);
// With no buffer (size 0) only the needed length is reported.
int Asapi_Get_Available_Volume_Id_List(int option, int size, char* list, int* length,
                                       int* count);
int Asapi_Change_Registered_Port_Number(int option, int first_port, int second_port);

}  // extern "C"
