#include "blockcolumns.h"

#include <algorithm>

int BlockColumns::find(int row, int column) const
{
    const auto first = rows.begin() + start[column];
    const auto last = rows.begin() + start[column + 1];
    const auto it = std::lower_bound(first, last, row);
    return it != last && *it == row ? int(it - rows.begin()) : -1;
}
