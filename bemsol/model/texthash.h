#pragma once

#include <QHash>
#include <QString>
#include <QStringView>

// A text as a hash key, hashed the fast way. Qt 6.4 hashes a QString key of a QHash with
// the process's random seed, and with a seed it takes SipHash: some 250 ns a point number,
// more than everything else the adjustment does with a baseline. The tables keyed by
// TextKey hash with Qt's unseeded function and fold the seed in afterwards. They hold
// no text from outside the program's own files, so a chosen collision is no concern.
struct TextKey
{
    QString text;

    bool operator==(const TextKey& other) const { return text == other.text; }
};

inline size_t qHash(const TextKey& key, size_t seed = 0) noexcept
{
    return qHash(QStringView(key.text), 0) ^ seed;
}

// Numbers for texts: each distinct text gets the next number on its first appearance.
using TextNumbers = QHash<TextKey, int>;
