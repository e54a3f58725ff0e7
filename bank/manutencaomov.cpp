#include "bank/manutencaomov.h"

#include <QFile>

#include <charconv>
#include <cmath>
#include <limits>
#include <unordered_map>

#include "accounts/ficheiros/diario.h"
#include "platform/counters.h"
#include "platform/dates.h"
#include "platform/format.h"
#include "platform/jointsave.h"
#include "platform/locale.h"
#include "platform/programfolder.h"
#include "platform/recordfile.h"

namespace banco {

namespace {

enum Coluna { cNReg, cDataMov, cDataValor, cCodInt, cDoc, cNDoc, cDeb, cCre, cSit };

template <class T>
QString textoNumero(T v) {
  char buf[400];
  const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
  if (r.ec != std::errc()) return {};
  QString s = QString::fromLatin1(buf, r.ptr - buf);
  if (std::isfinite(v)) s.replace(QLatin1Char('.'), plat::decimalSeparator());
  return s;
}

QString nomeColuna(int c) {
  return QString::fromLatin1(kFormatoManutencaoMov).split(QLatin1Char('|')).value(c);
}

// The whole file, or an empty one when it is missing; false when it cannot be read.
bool lerFicheiro(const QString& nome, QByteArray* dados, bool* existe, QString* erro) {
  QFile f(plat::resolvePath(nome));
  *existe = f.exists();
  dados->clear();
  if (!*existe) return true;
  QString razao;
  if (!plat::openForReading(f, &razao)) {
    *erro = plat::readFailureText(nome, razao);
    return false;
  }
  *dados = f.readAll();
  if (f.error() != QFileDevice::NoError) {
    *erro = plat::readFailureText(nome, f.errorString());
    return false;
  }
  return true;
}

// One row read back into a record, or the column of the first cell that cannot be stored.
struct Leitura {
  RegMovBancario m;
  qint32 numeroAntigo = 0;
  int colunaInvalida = -1;
  bool data = false;  // the invalid cell should hold a date
};

Leitura lerLinha(const QStringList& celulas) {
  Leitura l;
  const auto celula = [&](int c) { return celulas.value(c); };
  const auto invalida = [&](int c, bool data = false) {
    l.colunaInvalida = c;
    l.data = data;
    return l;
  };
  const auto numero = [&](int c, double* v) {
    bool ok = false;
    *v = plat::parseTypedNumber(celula(c), &ok);  // a cell may have been typed over
    return ok;
  };
  double v = 0;
  // Column 0 names the movement the row came from: the diary's links are moved by it.
  if (!numero(cNReg, &v)) return invalida(cNReg);
  l.numeroAntigo = NumeroRegistoBanco(v);
  if (l.numeroAntigo == 0) return invalida(cNReg);

  // The dates are stored in their fields' width: what is checked is what the file will hold.
  l.m.DataMov = celula(cDataMov).left(plat::widthOf(kRegMovBancario, "Data Mov."));
  if (!plat::dateTextSerial(l.m.DataMov)) return invalida(cDataMov, true);
  l.m.DataValor = celula(cDataValor).left(plat::widthOf(kRegMovBancario, "Data Valor"));

  if (!numero(cCodInt, &v)) return invalida(cCodInt);
  v = plat::roundHalfEven(v);
  if (v < std::numeric_limits<qint16>::min() || v > std::numeric_limits<qint16>::max()) return invalida(cCodInt);
  l.m.CodInt = qint16(v);

  const auto real4 = [&](int c, float* out) {
    double d = 0;
    if (!numero(c, &d) || std::abs(d) > std::numeric_limits<float>::max()) return false;
    *out = float(d);
    return std::isfinite(*out);
  };
  if (!real4(cDoc, &l.m.Doc)) return invalida(cDoc);
  l.m.NDoc = celula(cNDoc);
  if (!numero(cDeb, &l.m.Deb)) return invalida(cDeb);
  if (!numero(cCre, &l.m.Cre)) return invalida(cCre);
  if (!real4(cSit, &l.m.sit)) return invalida(cSit);
  return l;
}

}  // namespace

QString TextoNumeroCelula(double v) { return textoNumero(v); }
QString TextoNumeroCelula(float v) { return textoNumero(v); }

QStringList CelulasManutencaoMov(const RegMovBancario& m) {
  return {TextoNumeroCelula(m.NReg), m.DataMov,  m.DataValor,
          TextoNumeroCelula(double(m.CodInt)), TextoNumeroCelula(m.Doc), m.NDoc,
          TextoNumeroCelula(m.Deb), TextoNumeroCelula(m.Cre), TextoNumeroCelula(m.sit)};
}

void TabelaManutencaoMov::Linha(size_t i, plat::LinhaGrelha& linha) const {
  linha.limpar();
  if (i < linhas.size())
    for (const QString& t : linhas[i]) linha.celula(t);
}

std::vector<QStringList> LerLinhasManutencaoMov(QString* erro) {
  const QString nome = QString::fromLatin1(kFicheiroMovBancarios);
  // A file that cannot be read is no empty table: saving one would empty the file.
  QByteArray dados;
  bool existe = false;
  QString falha;
  if (!lerFicheiro(nome, &dados, &existe, &falha)) {
    if (erro) *erro = falha;
    return {};
  }
  if (!existe) plat::RecordFile criar(nome, kRegMovBancario.length());
  std::vector<QStringList> linhas;
  const int len = kRegMovBancario.length();
  for (qsizetype p = 0; p + len <= dados.size(); p += len) {
    const RegMovBancario m = kRegMovBancario.decode(dados.mid(p, len));
    if (m.NReg > 0) linhas.push_back(CelulasManutencaoMov(m));
  }
  if (erro) erro->clear();
  return linhas;
}

ResultadoRegravacaoMov RegravarMovimentos(const std::vector<QStringList>& linhas) {
  ResultadoRegravacaoMov r;
  const auto falhou = [&](const QString& erro) {
    r.estado = ResultadoRegravacaoMov::Falhou;
    r.erro = erro;
    return r;
  };
  const QString nomeMov = QString::fromLatin1(kFicheiroMovBancarios);
  const QString nomeDiario = QString::fromLatin1(contas::kFicheiroDiario);

  // Every cell first: a cell that cannot be stored leaves every file as it was.
  QByteArray novo;
  std::unordered_map<qint32, qint32> novoNumero;  // old movement number -> new one
  for (size_t i = 0; i < linhas.size(); ++i) {
    Leitura l = lerLinha(linhas[i]);
    if (l.colunaInvalida >= 0) {
      r.estado = ResultadoRegravacaoMov::CelulaInvalida;
      r.linha = int(i) + 1;
      r.coluna = l.colunaInvalida;
      r.erro = QStringLiteral("Linha %1, coluna \"%2\": \"%3\" não é %4.\r\nNada foi gravado.")
                   .arg(r.linha)
                   .arg(nomeColuna(r.coluna), linhas[i].value(r.coluna),
                        l.data ? QStringLiteral("uma data") : QStringLiteral("um número válido"));
      return r;
    }
    if (!l.m.valido()) continue;
    l.m.NReg = ++r.movimentos;
    novoNumero.emplace(l.numeroAntigo, r.movimentos);  // a repeated number keeps its first row
    novo += kRegMovBancario.encode(l.m);
  }

  // The file as it was, before anything else changes.
  QByteArray antigo;
  bool existe = false;
  QString erro;
  if (!lerFicheiro(nomeMov, &antigo, &existe, &erro)) return falhou(erro);
  if (!plat::rewriteFile(QString::fromLatin1(kFicheiroCopiaMovBancarios), antigo, &erro))
    return falhou(plat::writeFailureText(QString::fromLatin1(kFicheiroCopiaMovBancarios), erro));

  // The diary's links follow the renumbered movements; a link to a movement that left the
  // file becomes 0.
  QByteArray diario;
  bool haDiario = false;
  if (!lerFicheiro(nomeDiario, &diario, &haDiario, &erro)) return falhou(erro);
  r.ligacoesDiario = contas::RenumerarLigacoesBanco(diario, novoNumero);

  // The movement file, the diary's links and the counter change in one joint save: a
  // failure or a kill leaves all three as they were, never renumbered movements with the
  // diary still naming the old numbers.
  plat::JointSave s;
  s.replaceAll(nomeMov, novo);
  if (r.ligacoesDiario > 0) s.replaceAll(nomeDiario, diario);
  s.writeRaw(QString::fromLatin1(kFicheiroContadorMovBancarios), plat::kCounterRecordLength, 1,
             plat::RegContadorVariant::encode(r.movimentos));
  if (const QString falha = s.commit(); !falha.isEmpty()) return falhou(falha);
  r.substituidos = true;
  return r;
}

}  // namespace banco
