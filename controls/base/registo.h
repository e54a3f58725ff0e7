#pragma once
// Control libraries and the registry that creates controls by ProgID.
//
// Each control library exports, as extern "C" (see CALVENOR_EXPORTAR_CONTROLO):
//   int DllRegisterServer();    // writes ProgID -> this library into the registry file
//   int DllUnregisterServer();  // removes it
//   int DllGetClassObject(const char* progId, const ctl::FabricaControlo** fabrica);
//   int DllCanUnloadNow();      // 0 when no control of the library is alive, else 1
// Results are 0 for success and a negative code otherwise.
//
// The registry is a text file of ours, one line per ProgID: "ProgID<TAB>library<TAB>
// description". It lives at ~/.config/Calvenor2017/controls.reg unless
// $CALVENOR_CONTROLS_REG or setFicheiroRegisto() names another.
#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace ctl {

class Controlo;

// The class factory a library hands out.
struct FabricaControlo {
  int versao;             // kVersaoFabrica
  const char* progId;     // "Kelvast.Botao"
  const char* descricao;  // the library description
  Controlo* (*criar)(QWidget* parent);
};
inline constexpr int kVersaoFabrica = 1;

inline constexpr int kOk = 0;
inline constexpr int kErroClasseIndisponivel = -2147221231;  // 0x80040111
inline constexpr int kErroRegisto = -2147220992;              // 0x80040200

// ---- registry file ----
QString ficheiroRegisto();
// Points the registry at another file (tests); empty goes back to the default.
void setFicheiroRegisto(const QString& path);

struct EntradaRegisto {
  QString progId, biblioteca, descricao;
};
// Entries of the registry file; a missing file is an empty registry. Lines that
// cannot be read are skipped.
QList<EntradaRegisto> lerRegisto();
// Adds or replaces the entry of a ProgID (matched without regard to case). The file
// is rewritten whole through a temporary file. False when it cannot be written.
bool registarProgId(const QString& progId, const QString& biblioteca, const QString& descricao);
bool anularRegistoProgId(const QString& progId);
std::optional<QString> bibliotecaRegistada(const QString& progId);

// ---- creating controls ----
// Folders searched, after the registry, for the control's library under its own
// file name: the executable's folder, then these (tests add the build folder).
void acrescentarPastaControlos(const QString& dir);
QStringList pastasControlos();
// File name of a known control's library ("Kelvast.Botao" -> "libKelvaro.so"); empty
// for an unknown ProgID.
QString ficheiroBibliotecaConhecido(const QString& progId);

// Creates the control registered under progId as a child of parent. Looks the
// ProgID up in the registry, loads its library and asks its DllGetClassObject;
// when that fails, tries the known library in the folders above. Returns nullptr on
// failure, never crashes: with erro given the reason goes there, else it is shown
// with plat::MsgBox.
Controlo* criarControlo(const QString& progId, QWidget* parent, QString* erro = nullptr);
// Typed form: nullptr also when the control is not a T.
template <class T>
T* criarControlo(const QString& progId, QWidget* parent, QString* erro = nullptr) {
  return dynamic_cast<T*>(criarControlo(progId, parent, erro));
}

namespace detail {
// Used by the export macro.
int registarServidor(const void* enderecoNaBiblioteca, const char* progId, const char* descricao);
int anularServidor(const char* progId);
bool mesmoProgId(const char* a, const char* b);
}  // namespace detail

}  // namespace ctl

// Exports the four entry points of a control library whose only class is Classe.
// Use once, in the library's .cpp, at global scope.
#define CALVENOR_EXPORTAR_CONTROLO(Classe, PROGID, DESCRICAO)                              \
  namespace {                                                                              \
  int calvVivos = 0;                                                                       \
  ::ctl::Controlo* calvCriar(QWidget* parent) {                                            \
    auto* c = new Classe(parent);                                                          \
    ++calvVivos;                                                                           \
    QObject::connect(c, &QObject::destroyed, [] { --calvVivos; });                          \
    return c;                                                                              \
  }                                                                                        \
  const ::ctl::FabricaControlo calvFabrica{::ctl::kVersaoFabrica, PROGID, DESCRICAO,       \
                                           &calvCriar};                                    \
  }                                                                                        \
  extern "C" __attribute__((visibility("default"))) int DllRegisterServer() {              \
    return ::ctl::detail::registarServidor(&calvFabrica, PROGID, DESCRICAO);               \
  }                                                                                        \
  extern "C" __attribute__((visibility("default"))) int DllUnregisterServer() {            \
    return ::ctl::detail::anularServidor(PROGID);                                          \
  }                                                                                        \
  extern "C" __attribute__((visibility("default"))) int DllGetClassObject(                 \
      const char* progId, const ::ctl::FabricaControlo** fabrica) {                        \
    if (!fabrica) return ::ctl::kErroClasseIndisponivel;                                   \
    *fabrica = nullptr;                                                                    \
    if (progId && !::ctl::detail::mesmoProgId(progId, PROGID))                             \
      return ::ctl::kErroClasseIndisponivel;                                               \
    *fabrica = &calvFabrica;                                                               \
    return ::ctl::kOk;                                                                     \
  }                                                                                        \
  extern "C" __attribute__((visibility("default"))) int DllCanUnloadNow() {                \
    return calvVivos == 0 ? 0 : 1;                                                         \
  }
