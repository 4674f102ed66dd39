#pragma once

#include <QtGlobal>

#include <memory>
#include <vector>

// Where each line of a sheet starts, shared between a sheet and its copies until one of them
// changes it: a view's snapshot of a sheet of 100,000 lines costs no second table of 800 KB.
// Read through the const members; a change goes through edit(), which gives the table its own
// copy first when another sheet shares it.
class LineStarts
{
public:
    LineStarts() = default;
    LineStarts(std::vector<qsizetype> starts)
        : m_starts(std::make_shared<std::vector<qsizetype>>(std::move(starts)))
    {
    }

    size_t size() const { return m_starts ? m_starts->size() : 0; }
    bool empty() const { return size() == 0; }
    qsizetype operator[](size_t i) const { return (*m_starts)[i]; }
    const qsizetype *data() const { return m_starts ? m_starts->data() : nullptr; }

    // The table to change, this sheet's alone.
    std::vector<qsizetype> &edit()
    {
        if (!m_starts)
            m_starts = std::make_shared<std::vector<qsizetype>>();
        else if (m_starts.use_count() > 1)
            m_starts = std::make_shared<std::vector<qsizetype>>(*m_starts);
        return *m_starts;
    }

private:
    std::shared_ptr<std::vector<qsizetype>> m_starts;
};
