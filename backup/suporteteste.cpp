/*
 * Plays a row of media of limited size with numbered folders under one base. inserir() points the
 * root at a folder, and both swap prompts go through it. criar() measures the room left once, when
 * the file is made, and wraps the writer so that its writes stop there.
 */
#include "backup/suporteteste.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>

namespace copias {

namespace {

// Writes up to the room left on the medium; the rest is "disk full", as a real drive.
class EscritaLimitada : public EscritaSuporte {
 public:
  EscritaLimitada(std::unique_ptr<EscritaSuporte> f, QString caminho, qint64 livre)
      : f_(std::move(f)), caminho_(std::move(caminho)), livre_(livre) {}

  FalhaFicheiro escrever(const char* dados, qint64 n, qint64* escritos) override {
    // The lower bound of 0 covers a medium already over its capacity, where livre_ is negative.
    // With livre_ 100, pos_ 90 and n 30, 10 bytes are written and the caller gets ENOSPC.
    const qint64 cabe = std::max<qint64>(0, std::min(n, livre_ - pos_));
    qint64 feito = 0;
    if (cabe > 0) {
      if (FalhaFicheiro f = f_->escrever(dados, cabe, &feito)) {
        pos_ += feito;
        if (escritos) *escritos = feito;
        return f;
      }
    }
    pos_ += feito;
    if (escritos) *escritos = feito;
    if (feito < n) return FalhaFicheiro::doErrno(ENOSPC, caminho_);
    return {};
  }
  FalhaFicheiro cortar(qint64 tamanho) override {
    FalhaFicheiro f = f_->cortar(tamanho);
    // Only a cut that worked moves the position back, which gives the room freed to the next
    // write.
    if (!f) pos_ = tamanho;
    return f;
  }
  FalhaFicheiro fechar() override { return f_->fechar(); }

 private:
  std::unique_ptr<EscritaSuporte> f_;
  QString caminho_;
  qint64 livre_;
  qint64 pos_ = 0;
};

}  // namespace

SuporteTeste::SuporteTeste(const QString& base, qint64 capacidade)
    : SuporteDisco(base + QStringLiteral("/1")), base_(base), capacidade_(capacidade) {
  QDir().mkpath(pasta(1));
}

QString SuporteTeste::pasta(int n) const { return base_ + QLatin1Char('/') + QString::number(n); }

void SuporteTeste::inserir(int n) {
  atual_ = n;
  if (n > 0) {
    QDir().mkpath(pasta(n));
    // The highest number inserted, not a tally: going from medium 1 straight to 3 gives 3.
    usados_ = std::max(usados_, n);
    raiz_ = pasta(n);
  } else {
    raiz_ = base_ + QStringLiteral("/vazio");
  }
}

void SuporteTeste::suporteTrocado() { inserir(aoTrocar ? aoTrocar(atual_) : atual_ + 1); }

void SuporteTeste::suportePedido(int n) { inserir(aoPedir ? aoPedir(n) : n); }

qint64 SuporteTeste::ocupado() const {
  qint64 t = 0;
  if (atual_ <= 0) return 0;
  const QFileInfoList l = QDir(raiz_).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
  for (const QFileInfo& i : l) t += i.size();
  return t;
}

FalhaFicheiro SuporteTeste::verificar() {
  if (falhasVerificar_ > 0) {
    --falhasVerificar_;
    return {erros::kNaoPreparado, QStringLiteral("a:"), {}};
  }
  if (atual_ <= 0) return {erros::kNaoPreparado, QStringLiteral("a:"), {}};
  return SuporteDisco::verificar();
}

std::unique_ptr<EscritaSuporte> SuporteTeste::criar(const QString& nome, FalhaFicheiro* falha) {
  // A name already there passes the limit, as rewriting it adds no entry. With a limit set, this
  // verificar() call also uses up one of the failures asked for through falharVerificacao().
  if (maxFicheiros_ > 0 && verificar().numero == 0 && !QFileInfo::exists(caminho(nome)) &&
      QDir(raiz_).entryList(QDir::Files | QDir::Hidden | QDir::System).size() >= maxFicheiros_) {
    if (falha) *falha = FalhaFicheiro::doErrno(ENOSPC, caminho(nome));
    return {};
  }
  auto f = SuporteDisco::criar(nome, falha);
  if (!f) return f;
  // The new file was emptied, so the room left is the medium less the other files.
  return std::make_unique<EscritaLimitada>(std::move(f), caminho(nome), capacidade_ - ocupado());
}

}  // namespace copias
