// ---- 24: a folder backup of the demo data ----
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "backup/ficheiros/restauro.h"
#include "backup/copias.h"
#include "backup/ficheiros/registobackup.h"
#include "tools/dataset/conjunto.h"

namespace dataset {

// The first folder backup, made as the backup window makes it: the earlier subsystems' files
// in a program folder of their own, the window's list under its first pattern, the sequence
// used up, the record written, each file copied by the copier. Dated on the build day.
QList<Ficheiro> ficheirosCopias(const Modelo& m) {
  QTemporaryDir programa;
  if (!programa.isValid()) return {};
  const QDir d(programa.path());
  for (const Gerador& g : geradores()) {
    if (g.subsistema >= 24) continue;
    for (const Ficheiro& f : g.gerar(m)) {
      if (f.nome.contains(QLatin1Char('/'))) continue;  // the list holds the folder's own files
      QFile out(d.filePath(f.nome));
      if (!out.open(QIODevice::WriteOnly) || out.write(f.dados) != f.dados.size()) return {};
    }
  }
  const std::vector<copias::FicheiroLista> lista = copias::ListarFicheiros(programa.path(), copias::PadraoInicial());
  qint64 total = 0;
  for (const copias::FicheiroLista& f : lista) total += f.tamanho;

  copias::FalhaFicheiro falha;
  const int n = copias::avancarSequencia(programa.path(), m.hoje, &falha);
  if (n <= 0) return {};
  const QString pasta = copias::pastaCopiaPadrao(programa.path(), n);
  if (!d.mkpath(pasta)) return {};
  const copias::RegBackupLst reg = copias::novoRegBackupLst(1, copias::estimativaDisquetes(total), total, QDateTime(m.hoje, QTime(18, 30)));
  if (copias::gravarBackupLst(pasta, reg)) return {};
  qint64 copiados = 0;
  for (const copias::FicheiroLista& f : lista)
    if (copias::juntarPeca(f.caminho, QDir(pasta).filePath(f.nome), &copiados, {})) return {};
  if (copiados != total) return {};

  QList<Ficheiro> r;
  const auto ler = [](const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  };
  r.append({QString::fromLatin1(copias::kSequenciaCopias), ler(d.filePath(QString::fromLatin1(copias::kSequenciaCopias)))});
  const QDir dc(pasta);
  for (const QString& nome : dc.entryList(QDir::Files | QDir::Hidden, QDir::Name))
    r.append({copias::nomePastaCopia(n) + QLatin1Char('/') + nome, ler(dc.filePath(nome))});
  return r;
}

}  // namespace dataset
