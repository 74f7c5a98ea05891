#pragma once

#include "model/outcome.h"

#include <QDateTime>
#include <QFileInfo>
#include <QString>

#include <optional>

// A model read from a file the user chose (a geoid model, the semi-dynamic correction
// parameters) and kept: a large grid is read again only when another file is named or the
// file was replaced since (its time or size changed), not at every recomputation.
// `Model::readFile(path)` gives the model or why the file cannot be read.
template <class Model> class FileModelCache
{
public:
    // The model of `path`; null for no path, or for a file that cannot be read, when
    // `problem` (if given) says why.
    const Model* get(const QString& path, QString* problem)
    {
        if (path.isEmpty())
            return nullptr;
        const QFileInfo file(path);
        if (path != path_ || file.lastModified() != modified_ || file.size() != size_) {
            Result<Model> read = Model::readFile(path);
            keep(path, file, read ? std::optional<Model>(std::move(*read)) : std::nullopt,
                 read ? QString() : read.message());
        }
        if (problem)
            *problem = problem_;
        return model_ ? &*model_ : nullptr;
    }

    // Reads `path` now, as a user's choice: a file that cannot be read is refused and
    // the model kept as it was.
    Outcome choose(const QString& path)
    {
        const QFileInfo file(path);
        Result<Model> read = Model::readFile(path);
        if (!read)
            return read.outcome();
        keep(path, file, std::move(*read), {});
        return Outcome::success();
    }

private:
    // `file` as it was before it was read: a file replaced while it was read is read again.
    void keep(const QString& path, const QFileInfo& file, std::optional<Model> model,
              const QString& problem)
    {
        path_ = path;
        modified_ = file.lastModified();
        size_ = file.size();
        model_ = std::move(model);
        problem_ = problem;
    }

    QString path_;
    QDateTime modified_;
    qint64 size_ = -1;
    std::optional<Model> model_;
    QString problem_;
};
