#pragma once

#include <QHeaderView>
#include <QTest>

// Drags the right edge of a column's header by `by` pixels, as a user widens it with the mouse.
inline void dragColumnEdge(QHeaderView* header, int column, int by)
{
    const QPoint edge(header->sectionViewportPosition(column) + header->sectionSize(column) - 1,
                      header->height() / 2);
    QTest::mousePress(header->viewport(), Qt::LeftButton, {}, edge);
    QTest::mouseMove(header->viewport(), edge + QPoint(by / 2, 0));
    QTest::mouseMove(header->viewport(), edge + QPoint(by, 0));
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, edge + QPoint(by, 0));
}
