# Precompiled headers. Almost every file includes Qt's large headers, and
# parsing them again for each of some 800 files took a third of a clean
# build. Each list holds only what the targets using it may include: the
# core's has no widgets, and neither has the one of the control's layers
# below the widget level, so the layering stays with the compiler.
# CMAKE_DISABLE_PRECOMPILE_HEADERS=ON builds without them.
set(VARO_PCH_STANDARD
  <algorithm> <array> <cmath> <cstdint> <functional> <map> <memory> <optional> <string> <utility> <vector>)
set(VARO_PCH_CORE ${VARO_PCH_STANDARD}
  <QByteArray> <QDate> <QDir> <QFile> <QFileInfo> <QFont> <QHash> <QImage> <QList> <QLocale> <QPainter>
  <QPoint> <QRect> <QSet> <QSize> <QString> <QStringList> <QStringView> <QVariant>)
set(VARO_PCH_WIDGETS ${VARO_PCH_CORE}
  <QApplication> <QCheckBox> <QComboBox> <QDialog> <QLabel> <QLineEdit> <QMouseEvent> <QPushButton> <QScrollBar>
  <QWidget>)
set(VARO_PCH_TESTS ${VARO_PCH_WIDGETS} <QTemporaryDir> <QTimer> <gtest/gtest.h>)
