/*
 * Saves a composed document in two phases. Verificar checks the input and builds the line records
 * without writing, then GravarDocumento sends every change through one JointSave, which commits at
 * the end. The order inside the save matters: the line records give the header its range, the
 * designation gives it its number, and the entity's register copies date, number and total from
 * the finished header. A paid document stops after the header and touches no entity file.
 */
#include "documents/ficheiros/gravardocumento.h"

#include <cmath>
#include <limits>
#include <optional>

#include "documents/ficheiros/documentosficheiros.h"
#include "platform/format.h"
#include "platform/jointsave.h"
#include "platform/recordbytes.h"
#include "platform/recordfile.h"
#include "terceiros/ficheiros/entidades.h"
#include "terceiros/ficheiros/gravarentidade.h"

namespace documentos {

namespace {

QString nome(const char* f) { return QString::fromLatin1(f); }

// Serves both as the ceiling of a designation's counter and as the upper bound of a stored
// percent.
constexpr qint16 kUltimoNumero = std::numeric_limits<qint16>::max();

QString TextoNaoGravado(const QString& porque) {
  return porque + QStringLiteral("\r\nO documento não foi gravado.");
}

QString TextoUltimoNumero(const terceiros::RegRecDocs& d) {
  return TextoNaoGravado(
      QStringLiteral("A designação \"%1\" já emitiu o seu último número (%2).").arg(d.Designacao).arg(d.Numero));
}

// A percent as the line stores it: a whole number that fits its 16 bits.
std::optional<qint16> PercentagemDe(double v) {
  // The range is tested before the cast because converting a double that does not fit a qint16 is
  // undefined. 23 passes; 12.5 fails the floor comparison and 40000 the upper bound, and NaN or
  // infinity is stopped first.
  if (!std::isfinite(v) || v != std::floor(v) || v < std::numeric_limits<qint16>::min() || v > kUltimoNumero)
    return std::nullopt;
  return qint16(v);
}

// Everything a save needs, checked and read before the first write.
struct Verificado {
  // An empty erro means the save may go on. With a text in erro, recusado tells the two causes
  // apart: true when the input or the designation's number was refused, false when a file could
  // not be read.
  std::vector<RegRecLin> linhas;
  double iliq = 0, desc = 0, tiva = 0, total = 0;
  QString erro;
  bool recusado = false;
};

Verificado Verificar(const DocumentoAGravar& doc) {
  Verificado v;
  // Returns a copy of v with the refusal set, so each failed check can leave Verificar in one
  // statement.
  auto recusar = [&v](const QString& porque) {
    v.recusado = true;
    v.erro = TextoNaoGravado(porque);
    return v;
  };
  if (doc.designacao < 1 || doc.designacao > terceiros::kDesignacoes) return recusar(QStringLiteral("Escolha a designação do documento."));
  if (doc.linhas.empty()) return recusar(QStringLiteral("O documento não tem linhas."));

  for (size_t i = 0; i < doc.linhas.size(); ++i) {
    const LinhaDocumento& c = doc.linhas[i];
    auto celula = [&](const char* titulo) {
      return QStringLiteral("Linha %1, \"%2\"").arg(i + 1).arg(QString::fromUtf8(titulo));
    };
    RegRecLin l;
    l.Designa = c.descricao;
    if (!std::isfinite(c.preco)) return recusar(celula("Preço Un.") + QStringLiteral(" não é um valor."));
    const std::pair<const char*, double> percentagens[] = {{"%Desc.", c.desc1}, {"%Desc.", c.desc2}, {"%Iva", c.iva}};
    // Runs parallel to percentagens: entry k there is checked and stored through entry k here, so
    // both arrays must keep the same order and length.
    qint16* campos[] = {&l.Desc1, &l.Desc2, &l.Iva};
    for (int k = 0; k < 3; ++k) {
      const std::optional<qint16> p = PercentagemDe(percentagens[k].second);
      if (!p)
        return recusar(celula(percentagens[k].first) +
                       QStringLiteral(": \"%1\" não é uma percentagem inteira de -32768 a 32767.")
                           .arg(plat::Format(percentagens[k].second, QString())));
      *campos[k] = *p;
    }
    const std::pair<const char*, double> valores[] = {
        {"Total S/Iva", c.liquido}, {"Valor Iva", c.valorIva}, {"Total Parcial", c.total}};
    // Infinite or NaN amounts are stopped here because they would otherwise reach the header and
    // be added into the entity's running totals, where later sums could not recover.
    for (const auto& [titulo, valor] : valores)
      if (!std::isfinite(valor)) return recusar(celula(titulo) + QStringLiteral(" não é um valor."));
    l.Preco = c.preco;
    l.TotSIva = c.liquido;
    l.ValIva = c.valorIva;
    l.TotParcial = c.total;
    v.linhas.push_back(l);
  }
  const std::pair<const char*, double> totais[] = {{"V.Iliquido", doc.totais.iliquido},
                                                   {"T.Descontos", doc.totais.descontos},
                                                   {"Total Iva", doc.totais.iva},
                                                   {"Total Doc.", doc.totais.total}};
  for (const auto& [titulo, valor] : totais)
    if (!std::isfinite(valor)) return recusar(QStringLiteral("O total \"%1\" não é um valor.").arg(QString::fromUtf8(titulo)));
  v.iliq = doc.totais.iliquido;
  v.desc = doc.totais.descontos;
  v.tiva = doc.totais.iva;
  v.total = doc.totais.total;

  QByteArray bytes;
  v.erro = terceiros::LerRegistoFicheiro(nome(terceiros::kFicheiroDocumentos), terceiros::kRegRecDocs.length(), doc.designacao, bytes);
  if (!v.erro.isEmpty()) return v;
  const terceiros::RegRecDocs designacao = terceiros::kRegRecDocs.decode(bytes);
  // A save hands out the current number and stores the next one, so 32766 is the last number
  // given: it leaves the counter at 32767, which this test refuses.
  if (designacao.Numero >= kUltimoNumero) {
    v.recusado = true;
    v.erro = TextoUltimoNumero(designacao);
    return v;
  }

  // Only a document to be received writes to the entity's records, so a paid one is accepted
  // without looking the entity up.
  if (!doc.pago) {
    terceiros::RegRecEnt ficha;
    v.erro = terceiros::LerFichaEntidade(doc.codint, ficha);
    if (!v.erro.isEmpty()) return v;
    // The codint below 1 is tested on its own because 0 could equal the codint of a blank record
    // and pass the comparison.
    if (doc.codint < 1 || ficha.codint != doc.codint)
      return recusar(QStringLiteral("A entidade do documento não existe no ficheiro de entidades."));
  }
  return v;
}

}  // namespace

GravacaoDocumento GravarDocumento(const DocumentoAGravar& doc) {
  GravacaoDocumento r;
  Verificado v = Verificar(doc);
  if (!v.erro.isEmpty()) {
    r.recusado = v.recusado;
    r.erro = v.erro;
    return r;
  }

  // Every file changes in one joint save: the lines, the designation's number, the header
  // and, to be received, the entity's link, its register and its totals. A failure or a
  // kill leaves all of them as they were, so a number is never taken without its document.
  plat::JointSave s;
  // Starts again from an empty result, since numero, cabecalho and registo may already be filled
  // when a later step fails and would name records that were not saved. The text comes from s, so
  // use this only after a JointSave call has failed.
  const auto falhou = [&r, &s]() {
    r = GravacaoDocumento{};
    r.erro = s.failure();
    return r;
  };

  // Lines.
  const QString fLinhas = nome(kFicheiroLinhasDoc);
  // Taken before the loop because the header keeps just the first and last record, which requires
  // the lines to be consecutive. If the file holds 40 records, three lines go to 41, 42 and 43,
  // giving NPLin 41 and NULin 43. Verificar has refused an empty list, so ultima always gets a
  // value.
  const qint32 primeira = s.nextRecord(fLinhas, kRegRecLin.length());
  qint32 ultima = 0;
  for (RegRecLin& l : v.linhas) {
    const qint32 n = s.nextRecord(fLinhas, kRegRecLin.length());
    l.NReg = n;
    if (n < 1 || !s.write(fLinhas, kRegRecLin, n, l)) return falhou();
    ultima = n;
  }

  // Number, read again now: the document takes the designation's current number.
  {
    const QString f = nome(terceiros::kFicheiroDocumentos);
    const QByteArray lido = s.readRaw(f, terceiros::kRegRecDocs.length(), doc.designacao);
    if (!s.failure().isEmpty()) return falhou();
    terceiros::RegRecDocs d = terceiros::kRegRecDocs.decode(lido);
    if (d.Numero >= kUltimoNumero) {  // changed since it was checked
      r.erro = TextoUltimoNumero(d);
      // This path leaves without calling commit, so the lines already handed to s are not saved.
      return r;
    }
    // The number is taken before the increment: a counter of 57 gives document "57" and goes back
    // as 58.
    r.numero = QString::number(d.Numero);
    ++d.Numero;
    // Only Numero is replaced in the bytes just read, so the rest of the designation's record
    // returns unchanged.
    if (!s.writeRaw(f, terceiros::kRegRecDocs.length(), doc.designacao, plat::ComCampos(terceiros::kRegRecDocs, lido, d, {"Numero"})))
      return falhou();
  }

  // Header.
  RegRecCab cab;
  cab.Data = doc.data;
  cab.Doc = float(doc.designacao);
  cab.Ndoc = r.numero;
  cab.Iliq = v.iliq;
  cab.Desc = v.desc;
  cab.TIva = v.tiva;
  cab.Total = v.total;
  cab.NPLin = primeira;
  cab.NULin = ultima;
  cab.Codint = doc.codint;
  cab.Codigo = doc.codigo;
  cab.Nome = doc.nome;
  cab.Mora1 = doc.morada1;
  cab.Mora2 = doc.morada2;
  cab.Loca = doc.localidade;
  cab.Contr = doc.contribuinte;
  cab.Prefixo = doc.prefixo;
  cab.Funcionario = doc.funcionario;
  cab.CondPgto = doc.condicoes;
  cab.Pago = doc.pago ? kDocumentoPago : kDocumentoPorReceber;
  cab.Sit = kDocumentoValido;
  {
    const QString f = nome(kFicheiroCabecalhosDoc);
    // The header stores its own record number, so the number must be known before the record is
    // written.
    cab.NReg = s.nextRecord(f, kRegRecCab.length());
    if (cab.NReg < 1 || !s.write(f, kRegRecCab, cab.NReg, cab)) return falhou();
    r.cabecalho = cab.NReg;
  }

  if (!doc.pago) {
    // The entity's link to its newest register, the register and the totals.
    const QString historico = nome(terceiros::kFicheiroRegistosEntidades);
    // The register's number is fetched first because the entity's link has to name it before the
    // register itself is written below. Nothing may append to this file in between.
    const qint32 g = s.nextRecord(historico, terceiros::kRegEntHis.length());
    if (g < 1) return falhou();
    {
      const QString f = nome(terceiros::kFicheiroEntidades);
      const QByteArray lido = s.readRaw(f, terceiros::kRegRecEnt.length(), doc.codint);
      terceiros::RegRecEnt e = terceiros::kRegRecEnt.decode(lido);
      e.UltimoRegisto = g;
      if (!s.writeRaw(f, terceiros::kRegRecEnt.length(), doc.codint, plat::ComCampos(terceiros::kRegRecEnt, lido, e, {"UltimoRegisto"})))
        return falhou();
    }
    terceiros::RegEntHis reg;
    reg.NReg = g;
    reg.Data = cab.Data;
    reg.codint = doc.codint;
    reg.TipoDoc = cab.Doc;
    reg.NDoc = cab.Ndoc;
    if (doc.tipoEntidade == 1) reg.Debito = cab.Total;
    if (doc.tipoEntidade == 2) reg.Credito = cab.Total;
    reg.Situacao = terceiros::kRegistoEntValido;
    if (!s.write(historico, terceiros::kRegEntHis, g, reg)) return falhou();
    r.registo = g;

    // An entity of another type keeps its totals as they are.
    if (doc.tipoEntidade == 1 || doc.tipoEntidade == 2) {
      const QString f = nome(terceiros::kFicheiroTotaisEntidades);
      const QByteArray lido = s.readRaw(f, terceiros::kRegEntCcr.length(), doc.codint);
      // The document's total is added to what the record holds now: Debitos of 100 and a total of
      // 25 give 125. Both fields are named in the write, and the side that did not change goes
      // back with the value decoded here.
      terceiros::RegEntCcr t = terceiros::kRegEntCcr.decode(lido);
      (doc.tipoEntidade == 1 ? t.Debitos : t.Creditos) += cab.Total;
      if (!s.writeRaw(f, terceiros::kRegEntCcr.length(), doc.codint, plat::ComCampos(terceiros::kRegEntCcr, lido, t, {"Debitos", "Creditos"})))
        return falhou();
    }
  }
  // ok is set only after the commit succeeds; until then the numbers in r are provisional.
  if (!s.commit().isEmpty()) return falhou();
  r.ok = true;
  return r;
}

}  // namespace documentos
