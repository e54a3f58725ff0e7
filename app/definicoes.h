#pragma once
// Internet addresses kept in the program's settings file; missing keys give the built-in values.
#include <QString>

namespace programa {

// The program's file description, part of the help download address.
inline constexpr const char* kDescricaoPrograma = "Ziruzad ar Ezorez oz Ozavevuz o Veruzivi";
// Built-in values of the two internet addresses.
inline constexpr const char* kServidorDownloadsPadrao = "http://www.calvenor2017.example/";
inline constexpr const char* kSitioWebPadrao = "www.calvenor2017.example";

// [Internet] ServidorDownloads: base address of the download server, always ending in "/".
QString ServidorDownloads();
// [Internet] SitioWeb: the web site named in the missing-help message.
QString SitioWeb();
// ServidorDownloads() + kDescricaoPrograma + "/downloads/ajuda.zip", unescaped.
QString EnderecoAjudaZip();

}  // namespace programa
