#include "printing/spool.h"

#include <QFileInfo>
#include <QHash>

#include <cmath>
#include <memory>
#include <stdexcept>

#include "platform/programfolder.h"
#include "platform/recordfile.h"

namespace {

// The writer's one open spool (FicheiroSpool of the listings).
std::unique_ptr<plat::RecordFile>& ficheiroSpool() {
  static std::unique_ptr<plat::RecordFile> f;
  return f;
}

QString chaveSpool(const QString& spool) {
  return QFileInfo(plat::resolvePath(spool)).absoluteFilePath();
}

QHash<QString, int>& retidos() {
  static QHash<QString, int> r;
  return r;
}

}  // namespace

void GravarElemento(const RegElementoImpressao& e) {
  auto& f = ficheiroSpool();
  const QString caminho = plat::resolvePath(e.Spool);
  if (f && QFileInfo(f->path()).absoluteFilePath() != QFileInfo(caminho).absoluteFilePath())
    f.reset();
  if (!f) {
    auto novo = std::make_unique<plat::RecordFile>(caminho, kTamanhoElemento);
    if (!novo->isOpen())
      throw std::runtime_error("the spool cannot be opened: " + caminho.toStdString());
    f = std::move(novo);
  }
  const qint32 n = f->nextRecord();
  if (n < 1 || !f->write(kRegElementoImpressao, n, e))
    throw std::runtime_error("the spool cannot be written: " + caminho.toStdString());
}

void GravarElemento(const QString& texto, float alinhamento, double X1, double X2, double Y2,
                    double Y1, double corTexto, double corFundo, double corBorda,
                    const QString& fonte, qint16 tamanho, qint16 negrito, qint16 italico,
                    qint16 sublinhado, qint16 fundoTransparente, qint16 borda, qint16 pagina,
                    const QString& spool, const QString& comando) {
  RegElementoImpressao e;
  e.Texto = texto;
  e.Alinhamento = alinhamento;
  e.X1 = X1;
  e.X2 = X2;
  e.Y2 = Y2;
  e.Y1 = Y1;
  e.CorTexto = corTexto;
  e.CorFundo = corFundo;
  e.CorBorda = corBorda;
  e.Fonte = fonte;
  e.Tamanho = tamanho;
  e.Negrito = negrito;
  e.Italico = italico;
  e.Sublinhado = sublinhado;
  e.FundoTransparente = fundoTransparente;
  e.Borda = borda;
  e.Pagina = pagina;
  e.Spool = spool;
  e.Comando = comando;
  GravarElemento(e);
}

qint16 NumeroPaginas(qint16 count, qint16 perPage) {
  if (perPage == 0) throw std::domain_error("NumeroPaginas: division by zero");
  const double q = double(count) / double(perPage);
  const double n = std::floor(q);
  const double r = q > n ? n + 1 : n;
  if (r > 32767 || r < -32768) throw std::overflow_error("NumeroPaginas: overflow");
  return qint16(r);
}

void FecharSpoolEscrita() { ficheiroSpool().reset(); }

QString SpoolEmEscrita() {
  const auto& f = ficheiroSpool();
  return f ? f->path() : QString();
}

void ReterSpool(const QString& spool) { ++retidos()[chaveSpool(spool)]; }

void LibertarSpool(const QString& spool) {
  auto& r = retidos();
  const QString k = chaveSpool(spool);
  auto it = r.find(k);
  if (it == r.end()) return;
  if (--it.value() <= 0) r.erase(it);
}

bool SpoolRetido(const QString& spool) { return retidos().contains(chaveSpool(spool)); }
