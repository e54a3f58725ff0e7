#pragma once
// The link to the members product: the folder named in "ZivFerLcPro.db_" and the product's
// own files in it, read and never written. The members' fees make one line of the balance.
#include <QByteArrayView>
#include <QString>

#include <vector>

#include "platform/record.h"
#include "reports/esquemaperiodos.h"

namespace socios {

inline constexpr const char* kFicheiroLocalFer = "ZivFerLcPro.db_";

// The product's files, each found as the folder followed by "\" and the name.
inline constexpr const char* kFicheiroCodigos = "fercod.dbf";     // N, a counter file (variant)
inline constexpr const char* kFicheiroHistorico = "ferhis.db_";  // RegFerHis
inline constexpr const char* kFicheiroFichas = "FerSave.dbf";    // RegFerSave, record i = member i
inline constexpr const char* kFicheiroHistoricoTexto = "ferhis.dat";  // LinhaFerHis, one a line
inline constexpr const char* kFicheiroRegistosTexto = "ferregh.dbf";  // lines of ferhis.dat, counter

// Record 1 of "ZivFerLcPro.db_": the members product's folder, all blanks for none.
struct RegLocalFer {
  QString Pasta;
};

inline constexpr auto kRegLocalFer =
    plat::makeLayout<RegLocalFer>("RegLocalFer", 250, plat::field("Pasta", 0, 250, &RegLocalFer::Pasta));
static_assert(kRegLocalFer.contiguous());

// A fee entry of "ferhis.db_". The reserved blocks belong to the product and are not read.
inline constexpr float EstadoQuotaValida = 1.0f;

struct RegFerHis {
  QByteArray Reservado1;  // 8 bytes
  QString Data;           // "dd-mm-yyyy"
  double Membro = 0;      // member number, rounded to the nearest whole number
  QByteArray Reservado2;  // 32 bytes
  double ValorDevido = 0;
  double ValorPago = 0;
  QByteArray Reservado3;  // 40 bytes
  float Estado = 0;       // EstadoQuotaValida: the entry counts
};

inline constexpr auto kRegFerHis = plat::makeLayout<RegFerHis>(
    "RegFerHis", 118,
    plat::field("Reservado1", 0, 8, &RegFerHis::Reservado1),
    plat::field("Data", 8, 10, &RegFerHis::Data),
    plat::field("Membro", 18, &RegFerHis::Membro),
    plat::field("Reservado2", 26, 32, &RegFerHis::Reservado2),
    plat::field("ValorDevido", 58, &RegFerHis::ValorDevido),
    plat::field("ValorPago", 66, &RegFerHis::ValorPago),
    plat::field("Reservado3", 74, 40, &RegFerHis::Reservado3),
    plat::field("Estado", 114, &RegFerHis::Estado));
static_assert(kRegFerHis.contiguous());

// A member record of "FerSave.dbf".
struct RegFerSave {
  double Membro = 0;         // above 0 for a member
  QString CampoNumerico;     // must read as a number for the member to count
  QByteArray Reservado;      // 702 bytes
  qint16 EstadoFicha = 0;    // 0: the member counts
};

inline constexpr auto kRegFerSave = plat::makeLayout<RegFerSave>(
    "RegFerSave", 722,
    plat::field("Membro", 0, &RegFerSave::Membro),
    plat::field("CampoNumerico", 8, 10, &RegFerSave::CampoNumerico),
    plat::field("Reservado", 18, 702, &RegFerSave::Reservado),
    plat::field("EstadoFicha", 720, &RegFerSave::EstadoFicha));
static_assert(kRegFerSave.contiguous());

// The fields of a line of "ferhis.dat" that count: 2 the date, 3 the member, 7 due, 8 paid.
struct LinhaFerHis {
  QString data;
  double membro = 0;  // 0 when the field is missing or no number
  double devido = 0;  // likewise
  double pago = 0;
};
// Eight fields separated by commas; a field may stand in double quotes (and then hold
// commas); numbers with a point as the decimal separator. A missing field reads as empty.
LinhaFerHis LerLinhaFerHis(QByteArrayView linha);

// The members folder of record 1 of "ZivFerLcPro.db_" without trailing blanks; "" when
// there is none. Reads the program folder.
QString PastaSocios();

// The path of a file of the members folder: the folder (relative to the program folder
// when it is not absolute) and the name.
QString CaminhoSocios(const QString& pasta, const char* ficheiro);

// "ZivFerLcPro.db_" made with a blank record when it is missing: the failed write's text,
// "" when the file is there or was made. The windows tell the text (GarantirLocalFer).
QString CriarLocalFer();

// Which fee history the members line reads.
enum class Historico { Registos /* "\ferhis.db_", entries in state 1 */, Texto /* "\ferhis.dat" */ };

// The members line per bucket of the scheme (cumulative, as the balance shows it): for each
// counting member, what is due less what is paid, added in cents. A blank folder, or one
// that does not exist, gives zeros and opens nothing; the product's files are only read,
// and one that is missing counts as empty. The member table stops at the last member
// record, however high N is; history entries of members outside it add nothing.
// Progress: the status text once the folder is taken (with Registos only when it exists);
// then, with Registos, a phase of the table's size (a step per member), one of the
// history's next record number (a step per counted entry) and one of the table's size (a
// step per member record); with Texto, one of the count in "ferregh.dbf" (a step per
// counted line) and one of the table's size. A phase of width 0 takes no steps.
// A codes counter that is there but cannot be read gives zeros, reads nothing more and puts
// the file and the reason in *erro (left empty else).
std::vector<double> LinhaSocios(const balanco::EsquemaPeriodos& esquema, Historico historico,
                                const balanco::ProgressoBalanco& progresso = {}, QString* erro = nullptr);

}  // namespace socios
