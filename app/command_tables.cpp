/*
 * Holds the fixed tables that describe the commands: where each one stands in the menus and on the
 * toolbar, which keys trigger it and what text explains it. The command id is the only link
 * between them, and nothing here checks one table against another, so a new command has to be
 * entered by hand in each table where it should appear. Each table is built once, on the first
 * call of its function, and lives until the program ends, so callers may keep the references and
 * text pointers they get.
 */
#include "app/command_tables.h"

#include <map>

#include "app/command_ids.h"

namespace quelda {

using namespace cmd;

// Menus and entries appear in the order given here. The letter after "&" is the mnemonic, and the
// part after a tab has to be kept in step with keyTable() by hand: "Ctrl+H" here is only text, the
// binding to kPassToEight stands there. An id is not unique in this table, since kExportSgf occurs
// twice, so code that looks up an entry by id must expect more than one. Entries of one submenu
// repeat the same name and stand next to each other, as the three thinking times do.
const std::vector<MenuDefinition>& menuBarTable() {
    static const std::vector<MenuDefinition> menus = {
        {"文件(&F)",
         {{kFileNew, "新建(&N)\tCtrl+N"},
          {kFileOpen, "打开(&O)...\tCtrl+O"},
          {kImportSgf, "导入SGF文件(&W)..."},
          {kFileSave, "保存(&S)\tCtrl+S"},
          {kFileSaveAs, "另存为(&A)..."},
          {kExportSgf, "另存为SGF文件(&F)..."},
          {0, nullptr},
          {kFilePrint, "打印(&P)...\tCtrl+P"},
          {kFilePrintPreview, "打印预览(&V)"},
          {kFilePrintSetup, "打印设置(&R)..."},
          {0, nullptr},
          {kFileRecent, "最近文件"},
          {0, nullptr},
          {kAppExit, "退出(&X)"},
          // An item without text that exports SGF, like the one above.
          {kExportSgf, ""}}},
        {"编辑(&E)",
         {{kEditUndo, "撤消(&U)\tCtrl+Z"},
          {0, nullptr},
          {kEditCut, "剪切(&T)\tCtrl+X"},
          {kEditCopy, "复制(&C)\tCtrl+C"},
          {kEditPaste, "粘贴(&P)\tCtrl+V"}}},
        {"功能(&G)",
         {{kPass, "虚着Pass(&P)"},
          {kPassToEight, "虚着到尾数第8手(&H)\tCtrl+H"},
          {kConditionalChange, "玄子条件变黑白(&B)"},
          {kOpponentMove, "电脑走一步"},
          {kCount, "数子"}}},
        {"打谱(&D)",
         {{kBackOne, "后退一手(&B)\tCtrl+B"},
          {kForwardOne, "前进一手(&F)\tCtrl+F"},
          {kBackTen, "后退十手"},
          {kForwardTen, "前进十手"},
          {kToStart, "后退到开局(&S)"},
          {kToEnd, "前进到终局(&E)"}}},
        {"设置(&S)",
         {{kBoard9, "切换为9路棋盘"},
          {kBoard13, "切换为13路棋盘"},
          {kBoard19, "切换为19路棋盘"},
          {kSwitchPlayMode, "切换人人和人机对弈模式"},
          {kOpponentGnuGo, "GNU Go", "对手"},
          {kOpponentBuiltin, "内置引擎", "对手"},
          {kThinkOneSecond, "1秒", "思考时间"},
          {kThinkThreeSeconds, "3秒", "思考时间"},
          {kThinkTenSeconds, "10秒", "思考时间"},
          {kHoloSwitch, "切换显示全息和底层棋局"},
          {kMysticPattern, "切换显示全息棋局玄子图案"}}},
        {"查看(&V)",
         {{kNumbersOff, "不显示手数(&O)"},
          {kNumberLastMove, "显示最后1手手数(&A)"},
          {kNumbersLastTen, "显示最后10手手数(&J)"},
          {kNumbersAll, "显示全部手数(&N)"},
          {kViewToolbar, "工具栏(&T)"},
          {kViewStatusBar, "状态栏(&S)"}}},
        {"帮助(&H)",
         {{kHelpDocument, "奥澜围棋Quelda软件帮助文档(&H)..."},
          {kAppAbout, "关于奥澜围棋Quelda(&A)..."}}},
    };
    return menus;
}

// The order decides the pictures, because images are counted over buttons and separators are
// skipped. Counting from 0, kFileSave is button 2 and kToStart is button 3, although a separator
// lies between them and kToStart has index 4 in the vector. A button added in the middle therefore
// shifts the image of every button after it, and the strip must change with it; a separator can be
// added or moved without that.
const std::vector<ToolbarItem>& toolbarTable() {
    static const std::vector<ToolbarItem> buttons = {
        {kFileNew},       {kFileOpen},       {kFileSave},         {0},
        {kToStart},       {kBackTen},        {kBackOne},          {kForwardOne},
        {kForwardTen},    {kToEnd},          {0},                 {kNumbersOff},
        {kNumberLastMove}, {kNumbersLastTen}, {kNumbersAll},      {kPass},
        {kPassToEight},   {0},               {kMysticPattern},    {kConditionalChange},
        {kRightClickRemoval}, {0},           {kSwitchPlayMode},   {kHoloSwitch},
        {0},              {kCount},
    };
    return buttons;
}

// One command may have several keys: kBackOne answers to Ctrl+B and to the left arrow. The reverse
// does not hold, each key sequence stands here once, and a new binding should keep it so, since Qt
// treats a shortcut claimed by two actions as ambiguous and triggers neither.
const std::vector<KeyBinding>& keyTable() {
    static const std::vector<KeyBinding> keys = {
        // Ctrl+B, Ctrl+F and Ctrl+H do what the menu texts promise: step back, step forward,
        // pass up to the move ending in 8.
        {QKeySequence(Qt::CTRL | Qt::Key_B), kBackOne},
        {QKeySequence(Qt::CTRL | Qt::Key_F), kForwardOne},
        {QKeySequence(Qt::CTRL | Qt::Key_H), kPassToEight},
        {QKeySequence(Qt::CTRL | Qt::Key_N), kFileNew},
        {QKeySequence(Qt::CTRL | Qt::Key_O), kFileOpen},
        {QKeySequence(Qt::CTRL | Qt::Key_P), kFilePrint},
        {QKeySequence(Qt::CTRL | Qt::Key_S), kFileSave},
        // The editing keys reach commands that nothing handles, so they stay without effect.
        {QKeySequence(Qt::CTRL | Qt::Key_C), kEditCopy},
        {QKeySequence(Qt::CTRL | Qt::Key_Insert), kEditCopy},
        {QKeySequence(Qt::CTRL | Qt::Key_V), kEditPaste},
        {QKeySequence(Qt::SHIFT | Qt::Key_Insert), kEditPaste},
        {QKeySequence(Qt::CTRL | Qt::Key_X), kEditCut},
        {QKeySequence(Qt::SHIFT | Qt::Key_Delete), kEditCut},
        {QKeySequence(Qt::CTRL | Qt::Key_Z), kEditUndo},
        {QKeySequence(Qt::ALT | Qt::Key_Backspace), kEditUndo},
        {QKeySequence(Qt::Key_F6), kNextPane},
        {QKeySequence(Qt::SHIFT | Qt::Key_F6), kPrevPane},
        // The keys Go players expect for stepping through a record.
        {QKeySequence(Qt::Key_Left), kBackOne},
        {QKeySequence(Qt::Key_Right), kForwardOne},
        {QKeySequence(Qt::Key_PageUp), kBackTen},
        {QKeySequence(Qt::Key_PageDown), kForwardTen},
        {QKeySequence(Qt::Key_Home), kToStart},
        {QKeySequence(Qt::Key_End), kToEnd},
    };
    return keys;
}

// Looks the id up in a map built on the first call. For kForwardTen the prompt is "前进十手" and the
// tooltip "前进10手". The kFileRecent text has no newline and so no tooltip part, which code that
// splits the text has to allow for. If an id were listed twice, the map would keep just one of the
// texts without any error.
const char* commandText(int id) {
    static const std::map<int, const char*> texts = {
        // The program's own commands.
        {kPassToEight, "虚着到尾数第8手\n虚着到尾数第8手"},
        {kBackOne, "后退一手\n后退1手"},
        {kForwardOne, "前进一手\n前进1手"},
        {kToStart, "到棋谱还没有落子的开始\n到开局"},
        {kToEnd, "前进到棋谱的最后一手\n到终局"},
        {kPass, "Pass 1手/虚着1手\n虚着Pass"},
        {kNumbersLastTen, "显示最后10手手数\n显示最后10手手数"},
        {kNumbersAll, "显示全部手数\n显示全部手数"},
        {kNumberLastMove, "显示最后1手手数\n显示最后1手手数"},
        {kRightClickRemoval, "定义鼠标右键点击手动删除棋串\n定义鼠标右键点击手动删除棋串"},
        {kBackTen, "后退十手\n后退10手"},
        {kForwardTen, "前进十手\n前进10手"},
        {kNumbersOff, "不显示手数\n不显示手数"},
        {kImportSgf, "导入SGF棋谱文件\n导入sgf文件"},
        {kSwitchPlayMode, "切换人人和人机对弈模式\n切换人人和人机对弈模式"},
        {kOpponentGnuGo, "人机对弈的对手：GNU Go\nGNU Go"},
        {kOpponentBuiltin, "人机对弈的对手：内置引擎\n内置引擎"},
        {kThinkOneSecond, "内置引擎每手思考1秒\n1秒"},
        {kThinkThreeSeconds, "内置引擎每手思考3秒\n3秒"},
        {kThinkTenSeconds, "内置引擎每手思考10秒\n10秒"},
        {kExportSgf, "将棋谱保存为SGF格式\n另存为SGF文件"},
        {kConditionalChange, "玄子条件变黑白\n玄子条件变黑白"},
        {kMysticPattern, "切换显示全息棋局玄子图案\n切换显示全息棋局玄子图案"},
        {kHoloSwitch, "切换显示全息和底层棋局\n切换显示全息和底层棋局"},
        {kCount, "按底层棋局数子，在每个所得的点上标出归属\n数子"},
        {kOpponentMove, "所选的对手替轮到的一方走一步\n电脑走一步"},
        // The standard commands.
        {kFileNew, "建立新文档\n新建"},
        {kFileOpen, "打开一个现有文档\n打开"},
        {kFileSave, "保存活动文档\n保存"},
        {kFileSaveAs, "将活动文档以一个新文件名保存\n另存为"},
        {kFilePrintSetup, "改变打印机及打印选项\n打印设置"},
        {kFilePrint, "打印活动文档\n打印"},
        {kFilePrintPreview, "显示整页\n打印预览"},
        {kFileRecent, "打开该文档"},
        {kAppAbout, "显示程序信息，版本号和版权\n关于"},
        {kAppExit, "退出应用程序；提示保存文档\n退出"},
        {kViewToolbar, "显示或隐藏工具栏\n显隐工具栏"},
        {kViewStatusBar, "显示或隐藏状态栏\n显隐状态栏"},
    };
    // The editing and pane commands, the board sizes and the help document have no entry, so
    // callers must test for nullptr before they use the text.
    const auto found = texts.find(id);
    return found == texts.end() ? nullptr : found->second;
}

} // namespace quelda
