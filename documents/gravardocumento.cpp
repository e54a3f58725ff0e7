/*
 * Saves a new document from the texts its form holds, as one change across several record files.
 * Verificar turns the texts into numbers and does the checks, so a document that cannot be saved
 * is turned down before a write is tried. GravarDocumento then writes in the order the record
 * numbers call for: the header needs the range of its lines and the number taken, and an unpaid
 * document's register copies its date, number and total from the header. The result carries either
 * the new numbers or an error text.
 */
#include "documents/gravardocumento.h"

#include <cmath>
#include <limits>
#include <optional>

#include "documents/camposregisto.h"
#include "documents/documentosficheiros.h"
#include "platform/format.h"
#include "platform/jointsave.h"
#include "platform/recordfile.h"
#include "terceiros/entidades.h"
#include "terceiros/gravarentidade.h"

namespace {

QString nome(const char* f) { return QString::fromLatin1(f); }

// A designation that reaches this number issues no more: 32766 is the last one given out, and
// storing 32767 after it closes the designation.
constexpr qint16 kUltimoNumero = std::numeric_limits<qint16>::max();

QString TextoNaoGravado(const QString& porque) {
  return porque + QStringLiteral("\r\nO documento não foi gravado.");
}

QString TextoUltimoNumero(const RegRecDocs& d) {
  return TextoNaoGravado(
      QStringLiteral("A designação \"%1\" já emitiu o seu último número (%2).").arg(d.Designacao).arg(d.Numero));
}

// A cell left empty counts 0, as the amounts on the form were computed with it.
std::optional<double> ValorDe(const QString& texto) {
  if (texto.trimmed().isEmpty()) return 0.0;
  bool ok = false;
  const double v = plat::parseNumber(texto, &ok);
  if (!ok || !std::isfinite(v)) return std::nullopt;
  return v;
}

// Whole numbers within 16 bits pass, others give nullopt: 12.5 is refused, not rounded. The range
// is tested before the cast, which has no defined result for a value outside it.
std::optional<qint16> PercentagemDe(const QString& texto) {
  const std::optional<double> v = ValorDe(texto);
  if (!v || *v != std::floor(*v) || *v < std::numeric_limits<qint16>::min() || *v > kUltimoNumero)
    return std::nullopt;
  return qint16(*v);
}

// Everything a save needs, checked and read before the first write.
struct Verificado {
  std::vector<RegRecLin> linhas;
  double iliq = 0, desc = 0, tiva = 0, total = 0;
  QString erro;
  // Set when the document itself is turned down; a file that cannot be read fills erro and leaves
  // this false.
  bool recusado = false;
};

Verificado Verificar(const DocumentoAGravar& doc) {
  Verificado v;
  auto recusar = [&v](const QString& porque) {
    v.recusado = true;
    v.erro = TextoNaoGravado(porque);
    return v;
  };
  if (doc.designacao < 1 || doc.designacao > kDesignacoes) return recusar(QStringLiteral("Escolha a designação do documento."));
  if (doc.linhas.empty()) return recusar(QStringLiteral("O documento não tem linhas."));

  const QString titulos[8] = {{}, QStringLiteral("Preço Un."), QStringLiteral("%Desc."), QStringLiteral("%Desc."),
                              QStringLiteral("%Iva"), QStringLiteral("Total S/Iva"), QStringLiteral("Valor Iva"),
                              QStringLiteral("Total Parcial")};
  for (size_t i = 0; i < doc.linhas.size(); ++i) {
    const LinhaGrelhaDoc& c = doc.linhas[i];
    RegRecLin l;
    l.Designa = c[0];
    // Both tables are indexed by column less one: column 5 takes valores[4], TotSIva, and column 4
    // takes percentagens[3], Iva. The null places belong to the other table, and the test on col
    // keeps them from being followed.
    double* valores[] = {&l.Preco, nullptr, nullptr, nullptr, &l.TotSIva, &l.ValIva, &l.TotParcial};
    qint16* percentagens[] = {nullptr, &l.Desc1, &l.Desc2, &l.Iva};
    for (int col = 1; col <= 7; ++col) {
      const QString& texto = c[size_t(col)];
      auto celula = [&](const char* porque) {
        return QStringLiteral("Linha %1, \"%2\": \"%3\" %4")
            .arg(i + 1)
            .arg(titulos[col], texto, QString::fromUtf8(porque));
      };
      if (col >= 2 && col <= 4) {
        const std::optional<qint16> p = PercentagemDe(texto);
        if (!p) return recusar(celula("não é uma percentagem inteira de -32768 a 32767."));
        *percentagens[col - 1] = *p;
      } else {
        const std::optional<double> n = ValorDe(texto);
        if (!n) return recusar(celula("não é um valor."));
        *valores[col - 1] = *n;
      }
    }
    v.linhas.push_back(l);
  }
  // The net total is not among them: the header stores gross and discounts, from which it can be
  // worked out.
  const std::pair<const QString*, double*> totais[] = {
      {&doc.totais.iliquido, &v.iliq}, {&doc.totais.descontos, &v.desc}, {&doc.totais.iva, &v.tiva},
      {&doc.totais.total, &v.total}};
  for (const auto& [texto, valor] : totais) {
    const std::optional<double> n = ValorDe(*texto);
    if (!n) return recusar(QStringLiteral("O total \"%1\" não é um valor.").arg(*texto));
    *valor = *n;
  }

  QByteArray bytes;
  v.erro = LerRegistoFicheiro(nome(kFicheiroDocumentos), kRegRecDocs.length(), doc.designacao, bytes);
  if (!v.erro.isEmpty()) return v;
  const RegRecDocs designacao = kRegRecDocs.decode(bytes);
  if (designacao.Numero >= kUltimoNumero) {
    v.recusado = true;
    v.erro = TextoUltimoNumero(designacao);
    return v;
  }

  // A paid document leaves the entity files alone, so its entity is not looked up. For the others
  // the record read must hold the same codint, or the register and totals would go to an entity
  // that is not there.
  if (!doc.pago) {
    RegRecEnt ficha;
    v.erro = LerFichaEntidade(doc.codint, ficha);
    if (!v.erro.isEmpty()) return v;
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
  // Clears the result first, so a number or record taken before the failure does not reach the
  // caller as if it were saved.
  const auto falhou = [&r, &s]() {
    r = GravacaoDocumento{};
    r.erro = s.failure();
    return r;
  };

  // Lines.
  const QString fLinhas = nome(kFicheiroLinhasDoc);
  // The header finds its lines by first and last record, so they must lie in one run: three lines
  // from record 41 give 41 and 43. Verificar has refused a document without lines, so ultima is
  // set by the loop.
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
    const QString f = nome(kFicheiroDocumentos);
    const QByteArray lido = s.readRaw(f, kRegRecDocs.length(), doc.designacao);
    if (!s.failure().isEmpty()) return falhou();
    RegRecDocs d = kRegRecDocs.decode(lido);
    if (d.Numero >= kUltimoNumero) {  // changed since it was checked
      r.erro = TextoUltimoNumero(d);
      return r;
    }
    // The document gets the number as read and the file the next one: 57 is issued and 58 stored.
    r.numero = QString::number(d.Numero);
    ++d.Numero;
    if (!s.writeRaw(f, kRegRecDocs.length(), doc.designacao, ComCampos(kRegRecDocs, lido, d, {"Numero"})))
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
    cab.NReg = s.nextRecord(f, kRegRecCab.length());
    if (cab.NReg < 1 || !s.write(f, kRegRecCab, cab.NReg, cab)) return falhou();
    r.cabecalho = cab.NReg;
  }

  if (!doc.pago) {
    // The entity's link to its newest register, the register and the totals.
    const QString historico = nome(kFicheiroRegistosEntidades);
    // Fetched before the register is written because the entity's record, changed first, must
    // point to it.
    const qint32 g = s.nextRecord(historico, kRegEntHis.length());
    if (g < 1) return falhou();
    {
      const QString f = nome(kFicheiroEntidades);
      const QByteArray lido = s.readRaw(f, kRegRecEnt.length(), doc.codint);
      RegRecEnt e = kRegRecEnt.decode(lido);
      e.UltimoRegisto = g;
      if (!s.writeRaw(f, kRegRecEnt.length(), doc.codint, ComCampos(kRegRecEnt, lido, e, {"UltimoRegisto"})))
        return falhou();
    }
    RegEntHis reg;
    reg.NReg = g;
    reg.Data = cab.Data;
    reg.codint = doc.codint;
    reg.TipoDoc = cab.Doc;
    reg.NDoc = cab.Ndoc;
    // Type 1 is debited and type 2 credited; for another type the register is still written, with
    // neither amount filled here.
    if (doc.tipoEntidade == 1) reg.Debito = cab.Total;
    if (doc.tipoEntidade == 2) reg.Credito = cab.Total;
    reg.Situacao = kRegistoEntValido;
    if (!s.write(historico, kRegEntHis, g, reg)) return falhou();
    r.registo = g;

    // An entity of another type keeps its totals as they are.
    if (doc.tipoEntidade == 1 || doc.tipoEntidade == 2) {
      const QString f = nome(kFicheiroTotaisEntidades);
      const QByteArray lido = s.readRaw(f, kRegEntCcr.length(), doc.codint);
      RegEntCcr t = kRegEntCcr.decode(lido);
      (doc.tipoEntidade == 1 ? t.Debitos : t.Creditos) += cab.Total;
      if (!s.writeRaw(f, kRegEntCcr.length(), doc.codint, ComCampos(kRegEntCcr, lido, t, {"Debitos", "Creditos"})))
        return falhou();
    }
  }
  // Up to here nothing is final; ok is set after the commit has succeeded and not before.
  if (!s.commit().isEmpty()) return falhou();
  r.ok = true;
  return r;
}
