/*
 * Selects entities in one pass over the entity file and turns each one kept into a row of text
 * cells. SeleccionarEntidades decodes a record, EntidadeSeleccionada tests it, and LinhaEntidade
 * formats it only if it passed. Going the other way, NomeTipoEntidade takes the kind cell of a
 * finished row and gives back its display name.
 */
#include "terceiros/ficheiros/listaentidades.h"

#include <charconv>
#include <cmath>

#include "common/converter.h"
#include "platform/recordscan.h"

namespace terceiros {

namespace {

QString semBrancosFinais(const QString& s) {
  qsizetype n = s.size();
  while (n > 0 && s.at(n - 1) == u' ') --n;
  return s.left(n);
}

QString maiusculas(const QString& s) { return comum::ConverterTexto(s, 1); }

// Code units compared one by one: the order of character codes.
int compararCodigos(const QString& a, const QString& b) { return QStringView(a).compare(QStringView(b), Qt::CaseSensitive); }

// The shortest form that reads back as the same float, so 2.0 gives "2", which NomeTipoEntidade
// can parse again.
QString textoTipo(float tipo) {
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, tipo);
  return r.ec == std::errc() ? QString::fromLatin1(buf, r.ptr - buf) : QString();
}

}  // namespace

const QStringList& NomesTiposEntidade() {
  static const QStringList nomes{QStringLiteral("Cliente / Patrocinador"), QStringLiteral("Fornecedor"),
                                 QStringLiteral("Estado")};
  return nomes;
}

QString NomeTipoEntidade(const QString& celulaTipo) {
  bool ok = false;
  const double t = celulaTipo.trimmed().toDouble(&ok);
  const QStringList& nomes = NomesTiposEntidade();
  // Refuses text, fractions and numbers outside the list: "2" passes and gives entry 1,
  // "Fornecedor", while "2.5", "0" and "4" give an empty name. NaN fails the floor comparison.
  if (!ok || t != std::floor(t) || t < 1 || t > nomes.size()) return {};
  return nomes[qsizetype(t) - 1];
}

bool NomeEntreLimites(const QString& nome, const QString& de, const QString& ate) {
  const QString n = maiusculas(semBrancosFinais(nome));
  // With bounds "A" to "B", "Bruno" is left out, since "BRUNO" sorts above "B". Only the name is
  // trimmed; blanks at the end of a bound count.
  return compararCodigos(n, maiusculas(de)) >= 0 && compararCodigos(n, maiusculas(ate)) <= 0;
}

bool EntidadeSeleccionada(const RegRecEnt& e, const SeleccaoEntidades& s) {
  if (!e.activa()) return false;
  if (!NomeEntreLimites(e.Nome, s.nomeDe, s.nomeAte)) return false;
  return e.Tipo >= float(s.tipoDe) && e.Tipo <= float(s.tipoAte);
}

LinhaListaEntidades LinhaEntidade(const RegRecEnt& e) {
  // Decoded texts carry no trailing blanks; an empty second address line leaves the
  // joining blank at the end.
  return {e.Codigo,       e.Prefixo,   e.Nome,      e.Morada1 + u' ' + e.Morada2,
          e.Localidade,   e.Contribuinte, e.Telefone1, e.Telefone2,
          e.Telemovel,    e.Fax,       e.Email,     textoTipo(e.Tipo)};
}

std::vector<LinhaListaEntidades> SeleccionarEntidades(const SeleccaoEntidades& s) {
  std::vector<LinhaListaEntidades> out;
  const plat::RecordView v(QString::fromLatin1(kFicheiroEntidades), kRegRecEnt.length());
  if (!v.isOpen()) return out;
  v.forEach([&](qint64, const char* p) {
    const RegRecEnt e = kRegRecEnt.decode(p);
    if (EntidadeSeleccionada(e, s)) out.push_back(LinhaEntidade(e));
  });
  return out;
}

}  // namespace terceiros
