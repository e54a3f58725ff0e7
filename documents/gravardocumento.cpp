#include "documents/gravardocumento.h"

#include <cmath>
#include <limits>
#include <optional>

#include "documents/camposregisto.h"
#include "documents/documentosficheiros.h"
#include "platform/format.h"
#include "platform/recordfile.h"
#include "thirdparty/entidades.h"
#include "thirdparty/gravarentidade.h"

namespace {

QString nome(const char* f) { return QString::fromLatin1(f); }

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

  // Lines. A stop here leaves lines no header names (orphans); no number was taken.
  qint32 primeira = 0, ultima = 0;
  {
    const QString f = nome(kFicheiroLinhasDoc);
    plat::RecordFile linhas(f, kRegRecLin.length());
    if (!linhas.isOpen()) {
      r.erro = plat::writeFailureText(f, linhas.errorString());
      return r;
    }
    primeira = linhas.nextRecord();
    for (RegRecLin& l : v.linhas) {
      const qint32 n = linhas.nextRecord();
      l.NReg = n;
      if (n < 1 || !linhas.write(kRegRecLin, n, l)) {
        r.erro = plat::writeFailureText(f, linhas.errorString());
        return r;
      }
      ultima = n;
    }
  }

  // Number, read again now: the document takes the designation's current number. A stop
  // after it leaves a gap in the designation's numbers.
  {
    const QString f = nome(kFicheiroDocumentos);
    plat::RecordFile docs(f, kRegRecDocs.length());
    const QByteArray lido = docs.readRaw(doc.designacao);
    RegRecDocs d = kRegRecDocs.decode(lido);
    if (d.Numero >= kUltimoNumero) {  // changed since it was checked
      r.erro = TextoUltimoNumero(d);
      return r;
    }
    r.numero = QString::number(d.Numero);
    ++d.Numero;
    if (!docs.writeRaw(doc.designacao, ComCampos(kRegRecDocs, lido, d, {"Numero"}))) {
      r.numero.clear();
      r.erro = plat::writeFailureText(f, docs.errorString());
      return r;
    }
  }

  // Header. A paid document is complete here; one to be received stopped after it is a
  // document not yet posted to its entity.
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
    plat::RecordFile cabecalhos(f, kRegRecCab.length());
    cab.NReg = cabecalhos.nextRecord();
    if (cab.NReg < 1 || !cabecalhos.write(kRegRecCab, cab.NReg, cab)) {
      r.erro = plat::writeFailureText(f, cabecalhos.errorString());
      return r;
    }
    r.cabecalho = cab.NReg;
  }
  if (doc.pago) {
    r.ok = true;
    return r;
  }

  // The entity's link to the register about to be written comes first: a stop after it
  // leaves a link past the end of "EntHis.db_", which the walk back from the newest register
  // passes over; a link written last could be left naming an older register, hiding the
  // newest one from the documents due with nothing to repair it.
  const QString historico = nome(kFicheiroRegistosEntidades);
  if (const QString razao = RazaoIlegivel(historico); !razao.isEmpty()) {
    r.erro = TextoFalhaLeitura(historico, razao);
    return r;
  }
  qint32 g = 0;
  {
    const plat::RecordFile h(historico, kRegEntHis.length(), plat::RecordFile::ReadOnly);
    g = h.isOpen() ? h.nextRecord() : 1;
  }
  {
    const QString f = nome(kFicheiroEntidades);
    plat::RecordFile entidades(f, kRegRecEnt.length());
    const QByteArray lido = entidades.readRaw(doc.codint);
    RegRecEnt e = kRegRecEnt.decode(lido);
    e.UltimoRegisto = g;
    if (g < 1 || !entidades.writeRaw(doc.codint, ComCampos(kRegRecEnt, lido, e, {"UltimoRegisto"}))) {
      r.erro = plat::writeFailureText(f, entidades.errorString());
      return r;
    }
  }

  // The register. A stop after it leaves totals without it, which the rebuild repairs.
  RegEntHis reg;
  reg.NReg = g;
  reg.Data = cab.Data;
  reg.codint = doc.codint;
  reg.TipoDoc = cab.Doc;
  reg.NDoc = cab.Ndoc;
  if (doc.tipoEntidade == 1) reg.Debito = cab.Total;
  if (doc.tipoEntidade == 2) reg.Credito = cab.Total;
  reg.Situacao = kRegistoEntValido;
  r.erro = plat::writeRecordText(historico, kRegEntHis, g, reg);
  if (!r.erro.isEmpty()) return r;
  r.registo = g;

  // The totals last; an entity of another type keeps them as they are.
  if (doc.tipoEntidade == 1 || doc.tipoEntidade == 2) {
    const QString f = nome(kFicheiroTotaisEntidades);
    plat::RecordFile totais(f, kRegEntCcr.length());
    const QByteArray lido = totais.readRaw(doc.codint);
    RegEntCcr t = kRegEntCcr.decode(lido);
    (doc.tipoEntidade == 1 ? t.Debitos : t.Creditos) += cab.Total;
    if (!totais.writeRaw(doc.codint, ComCampos(kRegEntCcr, lido, t, {"Debitos", "Creditos"}))) {
      r.erro = plat::writeFailureText(f, totais.errorString());
      return r;
    }
  }
  r.ok = true;
  return r;
}
