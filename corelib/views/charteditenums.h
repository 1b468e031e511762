#pragma once

#include <cstdint>

// The editing states the chart canvases keep in their view models. The values
// are part of the interface: the settings, the windows and hosts use them.

namespace varo {

//! Mouse-editing mode of the bar-chart canvas.
enum WorkStateConstants : int32_t {
    WK_VIEW = 0,
    WK_ADD = 1,
    WK_MOVETASK = 2,
    WK_PULLTASK = 3,
    WK_SELECT = 4,
    WK_DRAWTASK = 5,
};

//! Whether the pointer is over the progress front line (1) or has grabbed it (2).
enum MouseMoveQFX : int32_t {
    空操作 = 0,
    移动到前锋线 = 1,
    选中前锋线 = 2,
};

//! The kind of a chart object under the mouse.
enum 图元类型 : int32_t {
    空图元 = 1,
    文本 = 2,
    图片 = 3,
    实工作 = 4,
    虚工作 = 5,
    节点 = 6,
    双代号工作名称 = 7,
};

//! The editing mode of a chart window.
enum 工作状态 : int32_t {
    移动 = 1,
    可增加工作 = 2,
    移动工作名称 = 3,
    正在画图 = 4,
    粘贴工作 = 5,
    删除工作 = 6,
    可增加虚工作 = 7,
};

//! The operation in progress on a chart canvas.
enum 操作类型 : int32_t {
    空类型 = 1,
    正在移动 = 2,
    区域选择 = 3,
    增加工作 = 4,
    改变图元大小 = 5,
    改变持续时间 = 6,
    增加图元 = 7,
    其他文本 = 8,
    正在粘贴工作 = 9,
    增加虚工作 = 14,
};

//! The mouse state over the double-code network's info bar and front line.
enum MoveInfoBarType : int32_t {
    鼠标空 = 0,
    鼠标按下 = 1,
    鼠标拖动 = 2,
    鼠标抬起 = 3,
    鼠标移动到信息栏 = 4,
    鼠标选中信息栏 = 5,
    鼠标释放信息栏 = 6,
    鼠标移动到前锋线 = 7,
    鼠标选中前锋线 = 8,
};

} // namespace varo
