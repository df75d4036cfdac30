// The Qt side may use the core and Qt.
#include "store/DiaryFile.h"
#include <QWidget>
