/*
 * Finds the valid documents between two dates and produces their grid rows on demand. The search
 * decodes only status, date and total from each header's raw bytes, and keeps a record number and
 * a running total per match. A row's other cells are decoded when linha asks for it, through the
 * record view the search left open, so procurar must run before rows are requested.
 * ProcurarDocumentos does both in turn and hands each row to a callback.
 */
#include "documents/ficheiros/listadocumentos.h"

#include <QHash>
#include <QtEndian>

#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>
#include <type_traits>

#include "common/datas.h"
#include "documents/ficheiros/documentosficheiros.h"
#include "platform/cp1252.h"
#include "platform/format.h"
#include "platform/linhagrelha.h"
#include "platform/locale.h"
#include "platform/recordscan.h"
#include "terceiros/ficheiros/entidades.h"
#include "terceiros/ficheiros/entidadesficheiros.h"
#include "terceiros/ficheiros/gravarentidade.h"

namespace documentos {

// Filled once per search and held through a shared pointer to const, so rows name the designations
// as they stood when the search ran.
struct DesignacoesLista {
  terceiros::Designacoes d;
};

namespace {

// Where the fields the list shows lie in a header, from its layout.
struct CamposLista {
  static constexpr int sit = plat::offsetOf(kRegRecCab, "Sit"), data = plat::offsetOf(kRegRecCab, "Data"),
                       doc = plat::offsetOf(kRegRecCab, "Doc"), ndoc = plat::offsetOf(kRegRecCab, "Ndoc"),
                       iliq = plat::offsetOf(kRegRecCab, "Iliq"), desc = plat::offsetOf(kRegRecCab, "Desc"),
                       tiva = plat::offsetOf(kRegRecCab, "TIva"), total = plat::offsetOf(kRegRecCab, "Total"),
                       nplin = plat::offsetOf(kRegRecCab, "NPLin"), nulin = plat::offsetOf(kRegRecCab, "NULin"),
                       nome = plat::offsetOf(kRegRecCab, "Nome"), nreg = plat::offsetOf(kRegRecCab, "NReg");
  static constexpr int wData = plat::widthOf(kRegRecCab, "Data"), wNdoc = plat::widthOf(kRegRecCab, "Ndoc"),
                       wNome = plat::widthOf(kRegRecCab, "Nome");
};

const CamposLista& campos() {
  static constexpr CamposLista k{};
  return k;
}

// Reads a little-endian number at any offset. A float or double is fetched as an integer of the
// same size and its bits are copied over, which avoids an unaligned or wrongly typed access; the
// layout does place doubles at odd offsets, such as Iliq at 27.
template <class T>
T numero(const char* p, int offset) {
  if constexpr (std::is_floating_point_v<T>) {
    using U = std::conditional_t<sizeof(T) == 4, quint32, quint64>;
    const U u = qFromLittleEndian<U>(p + offset);
    T v;
    std::memcpy(&v, &u, sizeof v);
    return v;
  } else {
    return qFromLittleEndian<T>(p + offset);
  }
}

// A text field, trailing blanks and zeros left out, as the record decoder reads it.
void anexarTexto(QString& s, const char* p, int offset, int largura) {
  int n = largura;
  while (n > 0 && (p[offset + n - 1] == ' ' || p[offset + n - 1] == '\0')) --n;
  plat::cp1252::appendDecoded(s, p + offset, n);
}

void anexarInteiro(QString& s, qint64 v) {
  char b[24];
  const auto r = std::to_chars(b, b + sizeof b, v);
  s.append(QLatin1StringView(b, r.ptr - b));
}

// v as "###,##0.00" writes it. Amounts in whole cents, the usual case, are rounded here;
// one within a hair of half a cent goes through the runtime's own rounding.
void anexarMontante(QString& s, double v) {
  const double x = v * 100;
  qint64 c;
  // 12.34 gives about 1234, far from a half, and is rounded here; 0.125 gives 12.5 and takes the
  // other branch. The 1e12 bound keeps the product small enough for its fraction to be meaningful
  // and for llround to fit.
  if (std::isfinite(x) && std::fabs(x) < 1e12 && std::fabs(std::fabs(x - std::trunc(x)) - 0.5) > 1e-3) {
    c = std::llround(x);
  } else if (const std::optional<qint64> exacto = plat::formattedCents(v)) {
    c = *exacto;
  } else {
    return;  // not finite: the empty text
  }
  // The sign follows the rounded cents, not v, so -0.004 is written as zero without a minus.
  if (c < 0) s.append(u'-');
  // Negating as unsigned avoids the overflow that the lowest qint64 would cause.
  const quint64 u = c < 0 ? quint64(0) - quint64(c) : quint64(c);
  char b[24];
  const auto r = std::to_chars(b, b + sizeof b, u / 100);
  const int n = int(r.ptr - b);
  // Read once, at the first amount written; a later change of separators is not picked up.
  static const QChar grupo = plat::groupSeparator(), decimal = plat::decimalSeparator();
  for (int i = 0; i < n; ++i) {
    // A separator goes in wherever a multiple of three digits remains: for 1234567 that is before
    // the 2 and before the 5, and never before the first digit.
    if (i && (n - i) % 3 == 0) s.append(grupo);
    s.append(QLatin1Char(b[i]));
  }
  s.append(decimal);
  s.append(QLatin1Char(char('0' + (u % 100) / 10)));
  s.append(QLatin1Char(char('0' + u % 10)));
}

// The result points into s, so it must be used while s still exists; linha appends it within the
// same expression.
QStringView semBrancosFinais(const QString& s) {
  qsizetype n = s.size();
  while (n > 0 && s.at(n - 1) == u' ') --n;
  return QStringView(s).left(n);
}

}  // namespace

QString ListaDocumentos::procurar(const QString& desde, const QString& ate, const std::function<bool()>& continuar) {
  // Old results go first, so an early return with an error leaves an empty list and no view.
  docs_ = {};
  cabecalhos_.reset();
  const double inicio = comum::ValorData(desde), fim = comum::ValorData(ate);
  const QString fCab = QString::fromLatin1(kFicheiroCabecalhosDoc);
  const QString fDocs = QString::fromLatin1(terceiros::kFicheiroDocumentos);
  for (const QString& f : {fDocs, fCab})
    if (const QString razao = terceiros::RazaoIlegivel(f); !razao.isEmpty()) return terceiros::TextoFalhaLeitura(f, razao);
  designacoes_ = std::make_shared<const DesignacoesLista>(DesignacoesLista{terceiros::LerDesignacoes()});

  const CamposLista& k = campos();
  // Documents are issued in date order, so the date of the record before mostly holds.
  QByteArray dataAnterior;
  double serialAnterior = 0;
  QHash<QByteArray, double> serials;

  // The texts are read back through this view, so they come from the file the search read.
  auto v = plat::openRecordView(fCab, kRegRecCab.length());
  // Untouched reserve costs no memory; what is left over is given back below.
  docs_.reserve(size_t(std::min<qint64>(v->count(), std::numeric_limits<qint32>::max())));
  double soma = 0;
  bool parado = false;
  const bool lido = v->forEach([&](qint64 n, const char* p) {
    // The caller is asked every 4096 records whether to go on. parado records a stop it requested,
    // which is not reported as a read failure afterwards.
    if (continuar && (n & 4095) == 0 && !continuar()) {
      parado = true;
      return false;
    }
    if (n > std::numeric_limits<qint32>::max()) return false;
    if (numero<float>(p, k.sit) != kDocumentoValido) return true;
    double serial;
    // The size test fails for the first record, when dataAnterior is still empty, and so protects
    // the memcmp. A date that differs from the one before is looked up by its raw bytes, and its
    // text is converted only the first time it appears.
    if (dataAnterior.size() == k.wData && std::memcmp(dataAnterior.constData(), p + k.data, size_t(k.wData)) == 0) {
      serial = serialAnterior;
    } else {
      dataAnterior = QByteArray(p + k.data, k.wData);
      auto it = serials.constFind(dataAnterior);
      if (it == serials.constEnd()) {
        QString t;
        anexarTexto(t, p, k.data, k.wData);
        it = serials.insert(dataAnterior, comum::ValorData(t));
      }
      serial = serialAnterior = it.value();
    }
    // Both limits are included. Annulled or out-of-range documents are skipped before the sum, so
    // totals of 100, 50 and -20 among the matches store 100, 150 and 130.
    if (serial < inicio || serial > fim) return true;
    soma += numero<double>(p, k.total);
    docs_.push_back({soma, qint32(n)});
    return true;
  });
  // Gives memory back only when the unused part exceeds an eighth of the matches: 1000 found with
  // room for 10000 shrinks, 9500 found does not.
  if (docs_.capacity() - docs_.size() > docs_.size() / 8) docs_.shrink_to_fit();
  cabecalhos_ = std::move(v);
  // v was moved from just above, so the view is reached through the member. Matches found before a
  // stop or failure stay in the list.
  if (!lido && !parado && cabecalhos_->isOpen()) return terceiros::TextoFalhaLeitura(fCab, QStringLiteral("leitura interrompida"));
  return {};
}

qint32 ListaDocumentos::numeroDoc(qint64 i) const {
  if (i < 0 || i >= tamanho() || !cabecalhos_) return 0;
  const char* p = cabecalhos_->record(docs_[size_t(i)].registo);
  return p ? numero<qint32>(p, campos().nreg) : 0;
}

// Cells are closed in a fixed order, 14 in all, even when the record cannot be read, so the
// columns keep their places. An index outside the list leaves the row without cells.
void ListaDocumentos::linha(qint64 i, plat::LinhaGrelha& l) const {
  l.limpar();
  if (i < 0 || i >= tamanho()) return;
  const Documento& d = docs_[size_t(i)];
  const CamposLista& k = campos();
  const char* p = cabecalhos_ ? cabecalhos_->record(d.registo) : nullptr;
  QString& s = l.texto();
  if (p) anexarInteiro(s, numero<qint32>(p, k.nreg));
  l.fechar();
  // The day serial, as the search counted it.
  QString data;
  if (p) anexarTexto(data, p, k.data, k.wData);
  const double serial = p ? comum::ValorData(data) : 0;
  s.append(data);
  l.fechar();
  if (p) anexarTexto(s, p, k.nome, k.wNome);
  l.fechar();
  // A designation number outside the designations names none (an empty cell).
  if (p && designacoes_) s.append(semBrancosFinais(terceiros::DesignacaoDe(designacoes_->d, numero<float>(p, k.doc))));
  l.fechar();
  if (p) anexarTexto(s, p, k.ndoc, k.wNdoc);
  l.fechar();
  if (p) {
    const double iliq = numero<double>(p, k.iliq), desc = numero<double>(p, k.desc);
    // The third amount is computed here, gross minus discounts; the header does not store it.
    for (double m : {iliq, desc, iliq - desc, numero<double>(p, k.tiva), numero<double>(p, k.total)}) {
      anexarMontante(s, m);
      l.fechar();
    }
  } else {
    for (int c = 0; c < 5; ++c) l.fechar();
  }
  // Comes from the search rather than the header, so it is shown even when the record is
  // unreadable.
  anexarMontante(s, d.soma);
  l.fechar();
  if (p) anexarInteiro(s, numero<qint32>(p, k.nplin));
  l.fechar();
  if (p) anexarInteiro(s, numero<qint32>(p, k.nulin));
  l.fechar();
  if (p) anexarInteiro(s, qint64(serial));
  l.fechar();
}

QString ProcurarDocumentos(const QString& desde, const QString& ate,
                           const std::function<void(const plat::LinhaGrelha&)>& linha,
                           const std::function<bool()>& continuar) {
  ListaDocumentos lista;
  const QString erro = lista.procurar(desde, ate, continuar);
  // One row object is reused for every call, so the callback must copy whatever it wants to keep.
  // Rows found before a failure are still delivered, and continuar is not consulted during
  // delivery.
  plat::LinhaGrelha l;
  for (qint64 i = 0; i < lista.tamanho(); ++i) {
    lista.linha(i, l);
    linha(l);
  }
  return erro;
}

}  // namespace documentos
