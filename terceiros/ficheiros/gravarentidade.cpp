/*
 * Saves, annuls and reads entity records, keeping the number counter, the totals and the entity
 * file in step. GravarEntidade checks its input, then issues a number, writes zero totals and
 * finally the record, returning at the first failure. The readers ask RazaoIlegivel first, which
 * tells a missing file, taken as empty, from one that exists but cannot be read. Functions that
 * return an error text use an empty string for success.
 */
#include "terceiros/ficheiros/gravarentidade.h"

#include <cmath>

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

#include "platform/counters.h"
#include "platform/format.h"
#include "platform/programfolder.h"
#include "platform/recordfile.h"
#include "platform/recordscan.h"
#include "platform/errosistema.h"

namespace terceiros {

namespace {

QString nome(const char* f) { return QString::fromLatin1(f); }

}  // namespace

// A directory is caught before the open so that it gets its own system reason. The trial open is
// what shows that the file can be read; f closes itself on return.
QString RazaoIlegivel(const QString& ficheiro) {
  const QString caminho = plat::resolvePath(ficheiro);
  const QFileInfo info(caminho);
  if (!info.exists()) return {};
  if (info.isDir()) return plat::razaoSistema(EISDIR);
  QFile f(caminho);
  QString razao;
  if (!plat::openForReading(f, &razao)) return razao;
  return {};
}

// The buffer is zeroed first, so after a failed open, a missing file or n below 1 the caller still
// gets a zero record of full length to decode.
QString LerRegistoFicheiro(const QString& ficheiro, int comprimento, qint64 n, QByteArray& bytes) {
  bytes = QByteArray(comprimento, '\0');
  if (const QString r = RazaoIlegivel(ficheiro); !r.isEmpty()) return TextoFalhaLeitura(ficheiro, r);
  plat::RecordFile f(ficheiro, comprimento, plat::RecordFile::ReadOnly);
  if (!f.isOpen()) {
    // A missing file holds no record; any other failure to open is a failure.
    if (QFileInfo::exists(f.path())) return TextoFalhaLeitura(ficheiro, f.errorString());
    return {};
  }
  if (n >= 1) bytes = f.readRaw(n);
  return {};
}

// Only the digits 0 to 9 pass, so "-5", "+5" and "1.5" are refused, while " 030 " gives 30.
// "32768" fails the limit, and a number too long for qint64 fails through ok.
std::optional<qint16> PrazoPagamentoDe(const QString& texto) {
  const QString t = texto.trimmed();
  if (t.isEmpty()) return qint16(0);
  for (QChar c : t)
    if (c < u'0' || c > u'9') return std::nullopt;
  bool ok = false;
  const qint64 v = t.toLongLong(&ok);
  if (!ok || v > 32767) return std::nullopt;
  return qint16(v);
}

QString TextoPrazoInvalido() {
  return QStringLiteral("O prazo de pagamento deve ser um número inteiro de dias, de 0 a 32767.\r\n"
                        "A ficha não foi gravada.");
}

namespace {

// The valid entity whose code is `codigo` (blanks around it not counted); null for none.
const RegRecEnt* entidadeComCodigo(const std::vector<RegRecEnt>& fichas, const QString& codigo) {
  const QString procurado = codigo.trimmed();
  for (const RegRecEnt& f : fichas)
    if (f.activa() && f.codint > 0 && f.Codigo.trimmed() == procurado) return &f;
  return nullptr;
}

}  // namespace

GravacaoEntidade GravarEntidade(RegRecEnt ficha, const QString& prazo) {
  GravacaoEntidade r;
  // Checked before the counter is touched: a refused save takes no number.
  const std::optional<qint16> dias = PrazoPagamentoDe(prazo);
  if (!dias) {
    r.recusada = true;
    r.erro = TextoPrazoInvalido();
    return r;
  }
  if (ficha.codint < 0) {
    r.recusada = true;
    r.erro = QStringLiteral("Entidade inexistente.");
    return r;
  }
  // Only a new entity with a code pays for reading the whole file. If that read fails, erro is set
  // but recusada stays false, which sets a failure apart from a refusal.
  if (ficha.codint == 0 && !ficha.Codigo.trimmed().isEmpty()) {
    std::vector<RegRecEnt> fichas;
    r.erro = LerFichasEntidades(fichas);
    if (!r.erro.isEmpty()) return r;
    if (const RegRecEnt* outra = entidadeComCodigo(fichas, ficha.Codigo)) {
      r.recusada = r.codigoOcupado = true;
      r.erro = QStringLiteral("Código já atribuído a %1 (ficha Nº %2).").arg(outra->Nome).arg(outra->codint);
      return r;
    }
  }
  // These three replace whatever the caller put in its copy, so saving an annulled entity makes it
  // active again.
  ficha.PrazoPagamento = *dias;
  ficha.UltimoRegisto = 0;
  ficha.Activo = kEntidadeActiva;
  if (ficha.codint == 0) {
    const QString contador = nome(kFicheiroContadorEntidades);
    // A counter or a register that cannot be read is told as a read, not as a write.
    const qint32 n = plat::issueRecordNumber(contador, nome(kFicheiroEntidades), kRegRecEnt.length(),
                                             plat::CounterForm::Variant, nullptr, &r.erro);
    if (n == 0) return r;
    r.nova = true;
    ficha.codint = n;
    r.codint = n;
    // The totals before the record: a stop between them leaves zero totals under a number
    // no entity holds, never an entity that a second try would create again.
    RegEntCcr zero;
    zero.codint = n;
    r.erro = plat::writeRecordText(nome(kFicheiroTotaisEntidades), kRegEntCcr, n, zero);
    if (!r.erro.isEmpty()) return r;
  }
  r.codint = ficha.codint;
  // Encoding and decoding gives back the record as the file will hold it, with texts cut to width.
  // It is filled before the write, so ok must be checked before taking it as saved.
  r.registo = kRegRecEnt.decode(kRegRecEnt.encode(ficha));
  r.erro = plat::writeRecordText(nome(kFicheiroEntidades), kRegRecEnt, ficha.codint, ficha);
  r.ok = r.erro.isEmpty();
  return r;
}

QString AnularEntidade(qint32 codint) {
  if (codint < 1) return {};
  const QString ficheiro = nome(kFicheiroEntidades);
  QByteArray bytes;
  qint32 registos = 0;
  if (const QString r = RazaoIlegivel(ficheiro); !r.isEmpty()) return TextoFalhaLeitura(ficheiro, r);
  {
    plat::RecordFile f(ficheiro, kRegRecEnt.length(), plat::RecordFile::ReadOnly);
    registos = f.count();
    if (codint <= registos) bytes = f.readRaw(codint);
  }
  if (codint > registos) return {};
  // Only the state changes: the other bytes go back as they were read.
  constexpr plat::FieldInfo campo = plat::fieldOf(kRegRecEnt, "Activo");
  // A blank record is encoded only to get the bytes of the annulled state in the file's own
  // format. The replacement has the field's width, so the record keeps its length.
  RegRecEnt anulada;
  anulada.Activo = kEntidadeAnulada;
  bytes.replace(campo.offset, campo.width, kRegRecEnt.encode(anulada).mid(campo.offset, campo.width));
  return plat::writeRecordText(ficheiro, kRegRecEnt.length(), codint, bytes);
}

QString LerFichasEntidades(std::vector<RegRecEnt>& fichas) {
  fichas.clear();
  const QString ficheiro = nome(kFicheiroEntidades);
  if (const QString r = RazaoIlegivel(ficheiro); !r.isEmpty()) return TextoFalhaLeitura(ficheiro, r);
  const plat::RecordView v(ficheiro, kRegRecEnt.length());
  if (!v.isOpen()) return {};
  fichas.reserve(size_t(v.count()));
  // A pass that breaks off drops the records already decoded, so that a partial list is not taken
  // for the whole file.
  if (!v.forEach([&](qint64, const char* p) { fichas.push_back(kRegRecEnt.decode(p)); })) {
    fichas.clear();
    return TextoFalhaLeitura(ficheiro, plat::razaoSistema(EIO));
  }
  return {};
}

QString LerFichaEntidade(qint32 codint, RegRecEnt& ficha) {
  QByteArray bytes;
  const QString erro = LerRegistoFicheiro(nome(kFicheiroEntidades), kRegRecEnt.length(), codint, bytes);
  // Decoded even after an error: LerRegistoFicheiro then leaves zeros, so the caller gets a zero
  // record and not its old contents.
  ficha = kRegRecEnt.decode(bytes);
  return erro;
}

QString LerTotaisEntidade(qint32 codint, RegEntCcr& totais) {
  QByteArray bytes;
  const QString erro = LerRegistoFicheiro(nome(kFicheiroTotaisEntidades), kRegEntCcr.length(), codint, bytes);
  totais = kRegEntCcr.decode(bytes);
  return erro;
}

QString LerContadorEntidades(std::optional<double>& valor) {
  valor.reset();
  QByteArray bytes;
  const QString erro = LerRegistoFicheiro(nome(kFicheiroContadorEntidades), plat::kCounterRecordLength, 1, bytes);
  if (!erro.isEmpty()) return erro;
  const plat::RegContadorVariant c = plat::RegContadorVariant::decode(bytes);
  // Tag 0 marks a counter with no value. It stays nullopt, which is different from a counter that
  // holds 0.
  if (c.tag != 0) valor = c.value;
  return {};
}

QString ProporCodigoEntidade(QString& codigo) {
  std::optional<double> contador;
  QString erro = LerContadorEntidades(contador);
  codigo.clear();
  // No number issued yet: the first entity is offered no code.
  if (!contador) return erro;
  std::vector<RegRecEnt> fichas;
  if (erro.isEmpty()) erro = LerFichasEntidades(fichas);
  // Written as a negation so that NaN also lands here. Such values are offered as they stand,
  // without a search, and the conversion to qint64 below only meets values in range.
  if (!(*contador >= 0 && *contador < 1e9)) {
    codigo = plat::Format(*contador, QString());
    return erro;
  }
  // With the counter at 41 and codes 41 and 42 held by valid entities, 43 is offered. If the
  // records could not be read, fichas is empty and 41 is offered together with the error.
  qint64 n = qint64(std::floor(*contador));
  while (entidadeComCodigo(fichas, QString::number(n))) ++n;
  codigo = QString::number(n);
  return erro;
}

}  // namespace terceiros
