<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>AboutBox</name>
    <message>
        <source>欢迎您定制软件。</source>
        <translation>Custom software made to order.</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>系统信息(&amp;S)...</source>
        <translation>&amp;System Info...</translation>
    </message>
    <message>
        <source>关于 </source>
        <translation>About </translation>
    </message>
    <message>
        <source>版本 </source>
        <translation>Version </translation>
    </message>
    <message>
        <source>软件制作：</source>
        <translation>Made by: </translation>
    </message>
    <message>
        <source>网址：</source>
        <translation>Website: </translation>
    </message>
    <message>
        <source>本机操作系统：</source>
        <translation>Operating system: </translation>
    </message>
    <message>
        <source>此时系统信息不可用</source>
        <translation>System information is not available at this time</translation>
    </message>
    <message>
        <source>XMPP：mj@example.com</source>
        <translation>XMPP: mj@example.com</translation>
    </message>
</context>
<context>
    <name>AllFilesModel</name>
    <message>
        <source>文件名</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>扩展名</source>
        <translation>Extension</translation>
    </message>
    <message>
        <source>大小(KB)</source>
        <translation>Size (KB)</translation>
    </message>
    <message>
        <source>文件夹</source>
        <translation>Folder</translation>
    </message>
    <message>
        <source>其他</source>
        <translation>Other</translation>
    </message>
</context>
<context>
    <name>BulkTrash</name>
    <message>
        <source>停止删除</source>
        <translation>Stop deleting</translation>
    </message>
    <message>
        <source>正在删除到回收站：%1/%2</source>
        <translation>Moving to the trash: %1/%2</translation>
    </message>
</context>
<context>
    <name>CliMain</name>
    <message>
        <source>无法写入标准输出：%1</source>
        <translation>cannot write standard output: %1</translation>
    </message>
    <message>
        <source>请尝试执行“mingjing-cli --help”来获取更多信息。</source>
        <translation>Try &apos;mingjing-cli --help&apos; for more information.</translation>
    </message>
</context>
<context>
    <name>CliOptions</name>
    <message>
        <source>选项“%1”不带参数</source>
        <translation>option &apos;%1&apos; doesn&apos;t allow an argument</translation>
    </message>
    <message>
        <source>选项 --patterns 需要一个值</source>
        <translation>option --patterns needs a value</translation>
    </message>
    <message>
        <source>选项 --from-list 需要一个文件名，或用 - 表示标准输入</source>
        <translation>option --from-list needs a file name, or - for standard input</translation>
    </message>
    <message>
        <source>选项 --ext-rule 的值是 相同、不相同 或 可以相同（same、different、any）</source>
        <translation>option --ext-rule takes same, different or any (相同, 不相同, 可以相同)</translation>
    </message>
    <message>
        <source>选项 --min-length 的值是 1 到 50 的整数</source>
        <translation>option --min-length takes a whole number from 1 to 50</translation>
    </message>
    <message>
        <source>选项 --name-mode 的值是 0、1、2 或 3</source>
        <translation>option --name-mode takes 0, 1, 2 or 3</translation>
    </message>
    <message>
        <source>选项 --list 的值是 all 或 similar</source>
        <translation>option --list takes all or similar</translation>
    </message>
    <message>
        <source>选项 --format 的值是 tsv、csv 或 text</source>
        <translation>option --format takes tsv, csv or text</translation>
    </message>
    <message>
        <source>无法识别的选项“%1”</source>
        <translation>unrecognized option &apos;%1&apos;</translation>
    </message>
    <message>
        <source>--from-list 读取列表中的文件，代替搜索文件夹；与它一起不能指定 ROOT 文件夹</source>
        <translation>--from-list reads the files of a list instead of a folder; no ROOT folder is taken with it</translation>
    </message>
    <message>
        <source>缺少 ROOT 文件夹</source>
        <translation>missing ROOT folder</translation>
    </message>
    <message>
        <source>只能指定一个 ROOT 文件夹</source>
        <translation>exactly one ROOT folder is expected</translation>
    </message>
    <message>
        <source>选项 --protect 需要一个文件夹</source>
        <translation>option --protect needs a folder</translation>
    </message>
    <message>
        <source>用法：mingjing-cli [选项]... ROOT
  或：mingjing-cli [选项]... --from-list 文件...
在 ROOT 文件夹中查找文件名相似的文件，打印全部文件列表或相似文件列表
（与棠岚名镜窗口的搜索相同）。

  --from-list 文件     分析用 --list all --format tsv 打印的全部文件列表，
                      代替搜索 ROOT（可以依次给出几个；- 读取标准输入）；
                      多次给出时，依次读取各个列表，如同 cat 把它们连接起来；
                      --patterns 像筛选搜索一样筛选列表；
                      不是记录的行（长于 64 KiB、含 NUL 或多余的 CR、
                      任何文件系统都不接受的文件名……）会被拒绝
  --patterns 文本      与窗口中输入的一样的扩展名，例如 &quot;*.mp3;*.ape&quot;；
                      &quot;*.*&quot; 包括所有文件（默认：*.*）
  --ext-rule 规则      相似文件的扩展名：相同/same（默认）、
                      不相同/different、可以相同/any
  --min-length N      文件名和词必须多于 N 个字，1 到 50（默认：1）
  --name-mode N       0 整个文件名（默认）；1 屏蔽 [...]；2 屏蔽 (...)
                      和全角括号；3 两者都屏蔽，然后比较以连字符分隔的词
  --same-size         另外把大小相同的文件分组，排在文件名分组之前
  --fold-variants     繁简视为相同：比较文件名和词时把繁体字当作简体字
  --fold-width        全角半角视为相同：比较文件名和词时把全角字母、数字、
                      符号和全角空格当作对应的 ASCII 字符
  --list all|similar  打印哪个列表（默认：similar）
  --format tsv|csv|text
                      tsv：七个记录字段以 TAB 连接，\\、\t、\n 和 \r
                      转义；csv：与窗口导出的列表相同（带字节顺序标记的
                      UTF-8，RFC 4180，CRLF；以 = + - @ TAB 或 CR 开头的
                      字段前加 &apos;，使电子表格把它当作文本）；
                      text：给人看的表格，文件名中的控制字符显示为 \t、
                      \x1b 等（默认）
  --protect 目录       标出相似文件列表中位于该目录或其下的成员，无论经由
                      哪个路径到达（链接、绑定挂载）：每条记录末尾多一个
                      字段，受保护的成员为 1，其余为空；可以多次给出
  --stats             在标准错误上打印各阶段的时间和数量
  --content           比较每组中大小相同的文件的内容（先比较首尾各 4 KiB，
                      再比较整个文件，XXH3-128），并在相似文件列表的每条
                      记录末尾加一个字段：该文件在组内所属的内容相同的
                      文件集的编号（1、2……）；组内没有其他文件与之相同、
                      没有比较或无法读取的文件，以及文件名部分和大小的
                      标题行，该字段为空；散列值保存在
                      $XDG_CACHE_HOME/棠岚名镜 中，供下次使用
  --help              显示此帮助并退出
  --version           显示版本信息并退出

界面语言跟随系统（LANGUAGE、LC_ALL、LC_MESSAGES、LANG）：zh* 为中文，
其他为英文。帮助、消息、表格标题和 CSV 标题行使用该语言；TSV 输出在
各种语言下都相同，只有文件类型字段是系统的描述。

退出状态：完成搜索时为 0；标准输出无法完整写入时（如磁盘已满）为 1
（系统给出的原因打印在标准错误上；已写出的不是完整列表）；选项或 ROOT
被拒绝，或 --from-list 文件无法读取、其中某行不是记录时为 2（指出该行；
标准输出上不打印任何内容）。

报告错误：&lt;support@example.com&gt;
棠岚名镜主页：&lt;https://www.example.com/mingjing/&gt;
</source>
        <translation>Usage: mingjing-cli [OPTION]... ROOT
  or:  mingjing-cli [OPTION]... --from-list FILE...
Search ROOT for files with alike names and print the all-files list or the
similar-files list (the same search run as the 棠岚名镜 window).

  --from-list FILE    analyse the files of all-files lists printed with
                      --list all --format tsv (several may follow one
                      another; - reads standard input) instead of walking
                      a ROOT; given again, the lists are read one after
                      another, as cat joins them; --patterns narrows the
                      list as it narrows a walk;
                      a line that is not a record (longer than 64 KiB, a NUL
                      or stray CR, a name no file system takes, ...) is refused
  --patterns TEXT     extension patterns as typed in the window, e.g. &quot;*.mp3;*.ape&quot;;
                      &quot;*.*&quot; takes every file (default: *.*)
  --ext-rule RULE     extensions of similar files: 相同/same (default),
                      不相同/different, 可以相同/any
  --min-length N      names and tokens must be longer than N characters,
                      1 to 50 (default: 1)
  --name-mode N       0 whole names (default); 1 ignore [...]; 2 ignore (...)
                      and full-width parentheses; 3 ignore both, then compare
                      the hyphen-separated tokens
  --same-size         also group files of equal size, ahead of the name groups
  --fold-variants     compare names and tokens with Traditional characters
                      taken as their Simplified forms
  --fold-width        compare names and tokens with full-width letters, digits,
                      signs and the ideographic space taken as their ASCII forms
  --list all|similar  which list to print (default: similar)
  --format tsv|csv|text
                      tsv: the seven record fields joined by TAB, with \\, \t,
                      \n and \r escaped; csv: the list as the window exports
                      it (UTF-8 with a byte-order mark, RFC 4180, CRLF; a
                      field that begins with = + - @ TAB or CR gets a
                      leading &apos;, so that spreadsheets take it for text);
                      text: a table for people, control characters in names
                      shown as \t, \x1b and the like (default)
  --protect DIR       mark the similar-list members that lie in DIR or below
                      it, DIR reached by any path (links, bind mounts): each
                      record gets one more field at its end, 1 for a
                      protected member, empty otherwise; may be given again
  --stats             print phase timings and counts on standard error
  --content           compare the content of the files of equal size in each
                      group (first and last 4 KiB, then the whole file,
                      XXH3-128) and add a last field to each similar-list
                      record: the number of its set of identical files in
                      the group (1, 2, ...), empty for a file no other
                      file of the group matches, one not compared or one
                      that cannot be read, and on name-part and size
                      header rows; hashes are kept in
                      $XDG_CACHE_HOME/棠岚名镜 for the next run
  --help              display this help and exit
  --version           output version information and exit

The language follows the system (LANGUAGE, LC_ALL, LC_MESSAGES, LANG): Chinese
for zh*, English otherwise. Help, messages, table titles and the CSV header row
are in that language; the TSV output is the same in every language but for the
file-type field, which is the system&apos;s description.

Exit status: 0 on a completed run; 1 when standard output could not be
written whole, as on a full disk (the system&apos;s reason is printed on standard
error; what was written is not the whole list); 2 when the options or ROOT
are refused, or when the --from-list FILE cannot be read or a line of it is
not a record (the line is named; nothing is printed on standard output).

Report bugs to: &lt;support@example.com&gt;
棠岚名镜 home page: &lt;https://www.example.com/mingjing/&gt;
</translation>
    </message>
</context>
<context>
    <name>CliTexts</name>
    <message>
        <source>请指定搜索目录！</source>
        <translation>Please choose the folder to search!</translation>
    </message>
    <message>
        <source>请设置需要搜索文件的扩展名！
[格式写法：*.*或者*.mp3或者*.ape;*.flc]</source>
        <translation>Please give the extensions of the files to search for!
[Written as: *.* or *.mp3 or *.ape;*.flc]</translation>
    </message>
    <message>
        <source>文件夹不存在！ 请重新指定文件夹！</source>
        <translation>The folder does not exist! Please choose another folder!</translation>
    </message>
    <message>
        <source>：</source>
        <translation>: </translation>
    </message>
    <message>
        <source>%1秒</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>%1分钟%2秒</source>
        <translation>%1 min %2 s</translation>
    </message>
    <message>
        <source>%1小时%2分钟%3秒</source>
        <translation>%1 h %2 min %3 s</translation>
    </message>
    <message>
        <source>
搜索目录：%1个，耗时：%2，文件数：%3</source>
        <translation>
Folders searched: %1, time taken: %2, files: %3</translation>
    </message>
    <message>
        <source>文件</source>
        <translation>File</translation>
    </message>
    <message>
        <source>【不存在】</source>
        <translation> [missing]</translation>
    </message>
    <message>
        <source>文件大小：</source>
        <translation>File size: </translation>
    </message>
    <message>
        <source>完整路径</source>
        <translation>Full path</translation>
    </message>
    <message>
        <source>文件名</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>扩展名</source>
        <translation>Extension</translation>
    </message>
    <message>
        <source>大小(KB)</source>
        <translation>Size (KB)</translation>
    </message>
    <message>
        <source>文件夹</source>
        <translation>Folder</translation>
    </message>
    <message>
        <source>组标题</source>
        <translation>Group header</translation>
    </message>
    <message>
        <source>是</source>
        <translation>yes</translation>
    </message>
    <message>
        <source>其他</source>
        <translation>Other</translation>
    </message>
    <message>
        <source>受保护</source>
        <translation>Protected</translation>
    </message>
    <message>
        <source>mingjing-cli: --protect: %1 不是文件夹，不保护任何文件</source>
        <translation>mingjing-cli: --protect: %1 is not a folder; it protects nothing</translation>
    </message>
    <message>
        <source>内容</source>
        <translation>Content</translation>
    </message>
    <message>
        <source>，已移至 %1</source>
        <translation>, moved to %1</translation>
    </message>
    <message>
        <source>内容缓存 %1 无法使用（%2）%3，已新建缓存。</source>
        <translation>The content cache %1 could not be used (%2)%3; a new cache was made.</translation>
    </message>
</context>
<context>
    <name>DesktopShortcut</name>
    <message>
        <source>已经创建！</source>
        <translation>Created!</translation>
    </message>
    <message>
        <source>棠岚软件帮助您提高到最佳的工作效率！</source>
        <translation>棠岚软件 helps you work at your best!</translation>
    </message>
</context>
<context>
    <name>FileActions</name>
    <message>
        <source>此文件不存在！</source>
        <translation>This file does not exist!</translation>
    </message>
    <message>
        <source>文件太大，只能用记事本打开小于1M的文件！</source>
        <translation>The file is too large: only files smaller than 1 MB open in the text editor!</translation>
    </message>
    <message>
        <source>文件夹不存在！</source>
        <translation>The folder does not exist!</translation>
    </message>
    <message>
        <source>打开失败！</source>
        <translation>Could not open it!</translation>
    </message>
    <message>
        <source>删除失败：</source>
        <translation>Could not delete: </translation>
    </message>
    <message>
        <source>文件:%1<byte value="xd"/>
已经删除到回收站！</source>
        <translation>File: %1<byte value="xd"/>
moved to the trash!</translation>
    </message>
    <message>
        <source>：</source>
        <translation>: </translation>
    </message>
    <message numerus="yes">
        <source>确定把选中的 %n 个文件删除到回收站吗？</source>
        <translation>
            <numerusform>Move the %n selected file to the trash?</numerusform>
            <numerusform>Move the %n selected files to the trash?</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n 个文件已经删除到回收站。</source>
        <translation>
            <numerusform>%n file moved to the trash.</numerusform>
            <numerusform>%n files moved to the trash.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>
删除已停止，还有 %n 个文件没有删除。</source>
        <translation>
            <numerusform>
The delete was stopped; %n file was not deleted.</numerusform>
            <numerusform>
The delete was stopped; %n files were not deleted.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>
%n 个文件删除失败：</source>
        <translation>
            <numerusform>
%n file could not be deleted:</numerusform>
            <numerusform>
%n files could not be deleted:</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n 个文件已经从回收站恢复。</source>
        <translation>
            <numerusform>%n file restored from the trash.</numerusform>
            <numerusform>%n files restored from the trash.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>
%n 个文件没有恢复：
</source>
        <translation>
            <numerusform>
%n file was not restored:
</numerusform>
            <numerusform>
%n files were not restored:
</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>不存在的%n个文件移除完成！</source>
        <translation>
            <numerusform>%n missing file removed from the list!</numerusform>
            <numerusform>%n missing files removed from the list!</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>FindFileWindow</name>
    <message>
        <source>文件查找结果</source>
        <translation>Find Results</translation>
    </message>
    <message>
        <source>查找：</source>
        <translation>Find: </translation>
    </message>
    <message>
        <source> 结果</source>
        <translation> results</translation>
    </message>
    <message>
        <source>打开文件(&amp;O)</source>
        <translation>&amp;Open File</translation>
    </message>
    <message>
        <source>用记事本打开文件(&amp;N)</source>
        <translation>Open in &amp;Text Editor</translation>
    </message>
    <message>
        <source>打开所在目录(&amp;F)</source>
        <translation>Open Containing &amp;Folder</translation>
    </message>
    <message>
        <source>打开目录定位到文件(&amp;L)</source>
        <translation>&amp;Show in Folder</translation>
    </message>
    <message>
        <source>删除选中文件(&amp;D)</source>
        <translation>&amp;Delete Selected Files</translation>
    </message>
    <message>
        <source>撤销删除(&amp;U)</source>
        <translation>&amp;Undo Delete</translation>
    </message>
    <message>
        <source>导出列表(&amp;E)…</source>
        <translation>&amp;Export List…</translation>
    </message>
</context>
<context>
    <name>KeywordSearchController</name>
    <message>
        <source>没有找到。</source>
        <translation>Not found.</translation>
    </message>
    <message>
        <source>查找结果.csv</source>
        <translation>Find results.csv</translation>
    </message>
    <message>
        <source>此文件不存在！</source>
        <translation>This file does not exist!</translation>
    </message>
</context>
<context>
    <name>LanguageMenu</name>
    <message>
        <source>语言将在下次启动程序时更改。</source>
        <translation>The language will change the next time the program starts.</translation>
    </message>
    <message>
        <source>跟随系统(&amp;S)</source>
        <translation>&amp;System Language</translation>
    </message>
</context>
<context>
    <name>ListExportCommand</name>
    <message>
        <source>导出列表</source>
        <translation>Export List</translation>
    </message>
    <message>
        <source>CSV 文件 (*.csv)</source>
        <translation>CSV files (*.csv)</translation>
    </message>
    <message>
        <source>列表已经导出到：</source>
        <translation>The list was exported to: </translation>
    </message>
    <message>
        <source>导出失败：</source>
        <translation>Export failed: </translation>
    </message>
</context>
<context>
    <name>ListFaults</name>
    <message>
        <source>完整路径</source>
        <translation>full path</translation>
    </message>
    <message>
        <source>文件名</source>
        <translation>base name</translation>
    </message>
    <message>
        <source>文件类型</source>
        <translation>file type</translation>
    </message>
    <message>
        <source>大小</source>
        <translation>size</translation>
    </message>
    <message>
        <source>文件夹</source>
        <translation>folder</translation>
    </message>
    <message>
        <source>CUE 音频文件</source>
        <translation>cue-sheet audio file</translation>
    </message>
    <message>
        <source>扩展名</source>
        <translation>extension</translation>
    </message>
    <message>
        <source>该行超过 %1 字节，列表的记录没有这么长</source>
        <translation>the line is longer than %1 bytes, which no record of a list is</translation>
    </message>
    <message>
        <source>有一个 NUL 字节，名称中不会有它</source>
        <translation>a NUL byte, which no name holds</translation>
    </message>
    <message>
        <source>行中有 CR（名称中的 CR 写作 \r）</source>
        <translation>a CR inside the line (a CR in a name is written \r)</translation>
    </message>
    <message numerus="yes">
        <source>有 %n 个字段，而一条记录是以 TAB 连接的 %1 个字段</source>
        <translation>
            <numerusform>%n field where a record has %1 joined by TAB</numerusform>
            <numerusform>%n fields where a record has %1 joined by TAB</numerusform>
        </translation>
    </message>
    <message>
        <source>字段以反斜杠结尾（反斜杠写作 \\）</source>
        <translation>a backslash ends the field (a backslash is written \\)</translation>
    </message>
    <message>
        <source>%1 不是转义（转义是 \\ \t \n \r）</source>
        <translation>%1 is not an escape (\\ \t \n \r are)</translation>
    </message>
    <message>
        <source>不是有效的 UTF-8</source>
        <translation>not valid UTF-8</translation>
    </message>
    <message>
        <source>%1 个 UTF-16 单元（UTF-8 为 %2 字节），超过任何文件系统允许的名称长度（两者都是 %3）</source>
        <translation>%1 UTF-16 units (%2 bytes in UTF-8), longer than any file system allows a name (%3 of either)</translation>
    </message>
    <message>
        <source>完整路径为空（这是相似文件列表吗？读取的是全部文件列表的记录）</source>
        <translation>the full path is empty (is this a similar-files list? records of the all-files list are read)</translation>
    </message>
    <message>
        <source>大小 %1 不是列表所写的以 KB 为单位的大小，例如 1,234.56</source>
        <translation>size %1 is not a size in KB as the lists write it, like 1,234.56</translation>
    </message>
    <message>
        <source>第 %1 个字段（%2）：</source>
        <translation>field %1 (%2): </translation>
    </message>
    <message>
        <source>标准输入</source>
        <translation>standard input</translation>
    </message>
    <message>
        <source>（第 %1 个列表，共 %2 个）</source>
        <translation> (list %1 of %2)</translation>
    </message>
    <message>
        <source>无法读取 %1：%2</source>
        <translation>cannot read %1: %2</translation>
    </message>
    <message>
        <source>%1%2：第 %3 行：%4</source>
        <translation>%1%2: line %3: %4</translation>
    </message>
</context>
<context>
    <name>MainMenu</name>
    <message>
        <source>目录(&amp;D)</source>
        <translation>&amp;Folder</translation>
    </message>
    <message>
        <source>全部文件列表(&amp;A)</source>
        <translation>&amp;All Files</translation>
    </message>
    <message>
        <source>相似文件列表(&amp;S)</source>
        <translation>&amp;Similar Files</translation>
    </message>
    <message>
        <source>工具(&amp;T)</source>
        <translation>&amp;Tools</translation>
    </message>
    <message>
        <source>帮助(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>指定搜索目录(&amp;F)</source>
        <translation>&amp;Choose Folder to Search</translation>
    </message>
    <message>
        <source>退出(&amp;X)</source>
        <translation>&amp;Quit</translation>
    </message>
    <message>
        <source>打开文件(&amp;O)</source>
        <translation>&amp;Open File</translation>
    </message>
    <message>
        <source>用记事本打开文件(&amp;N)</source>
        <translation>Open in &amp;Text Editor</translation>
    </message>
    <message>
        <source>打开所在目录(&amp;F)</source>
        <translation>Open Containing &amp;Folder</translation>
    </message>
    <message>
        <source>打开目录定位到文件(&amp;L)</source>
        <translation>&amp;Show in Folder</translation>
    </message>
    <message>
        <source>删除选中文件(&amp;D)</source>
        <translation>&amp;Delete Selected Files</translation>
    </message>
    <message>
        <source>移除不存在的文件(&amp;R)</source>
        <translation>&amp;Remove Missing Files</translation>
    </message>
    <message>
        <source>撤销删除(&amp;U)</source>
        <translation>&amp;Undo Delete</translation>
    </message>
    <message>
        <source>导出列表(&amp;E)…</source>
        <translation>&amp;Export List…</translation>
    </message>
    <message>
        <source>用记事本打开(&amp;N)</source>
        <translation>Open in &amp;Text Editor</translation>
    </message>
    <message>
        <source>修改文件名(&amp;M)</source>
        <translation>Rena&amp;me File</translation>
    </message>
    <message>
        <source>选择(&amp;S)</source>
        <translation>Se&amp;lect</translation>
    </message>
    <message>
        <source>每组保留第一个，选中其余(&amp;F)</source>
        <translation>Keep the &amp;First of Each Group, Select the Rest</translation>
    </message>
    <message>
        <source>每组保留最大的文件，选中其余(&amp;L)</source>
        <translation>Keep the &amp;Largest of Each Group, Select the Rest</translation>
    </message>
    <message>
        <source>保留当前行所在文件夹中的文件，选中同组其余(&amp;C)</source>
        <translation>Keep the Files in the &amp;Current Row&apos;s Folder, Select the Rest of Their Groups</translation>
    </message>
    <message>
        <source>每组内容相同的文件只保留一个，选中其余(&amp;D)</source>
        <translation>Keep One of Each Set of I&amp;dentical Files, Select the Rest</translation>
    </message>
    <message>
        <source>反选(&amp;I)</source>
        <translation>&amp;Invert Selection</translation>
    </message>
    <message>
        <source>取消选择(&amp;N)</source>
        <translation>Clear Selectio&amp;n</translation>
    </message>
    <message>
        <source>只显示含受保护文件的组(&amp;P)</source>
        <translation>Only Groups with &amp;Protected Files</translation>
    </message>
    <message>
        <source>创建桌面快捷方式(&amp;S)</source>
        <translation>Create Desktop &amp;Shortcut</translation>
    </message>
    <message>
        <source>受保护的文件夹(&amp;P)…</source>
        <translation>&amp;Protected Folders…</translation>
    </message>
    <message>
        <source>关于(&amp;A)</source>
        <translation>&amp;About</translation>
    </message>
    <message>
        <source>最新版本(&amp;V)</source>
        <translation>Latest &amp;Version</translation>
    </message>
    <message>
        <source>使用方法(&amp;U)</source>
        <translation>How to &amp;Use</translation>
    </message>
    <message>
        <source>定制软件(&amp;C)</source>
        <translation>&amp;Custom Software</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>请选择要搜索的目录:</source>
        <translation>Choose the folder to search:</translation>
    </message>
    <message>
        <source>全部文件列表.csv</source>
        <translation>All files.csv</translation>
    </message>
    <message>
        <source>相似文件列表.csv</source>
        <translation>Similar files.csv</translation>
    </message>
    <message>
        <source>请先停止搜索！</source>
        <translation>Please stop the search first!</translation>
    </message>
</context>
<context>
    <name>OptionFrame</name>
    <message>
        <source>搜索目录：</source>
        <translation>Searching: </translation>
    </message>
    <message>
        <source>指定目录</source>
        <translation>Browse…</translation>
    </message>
    <message>
        <source>搜索文件扩展名：</source>
        <translation>Extensions:</translation>
    </message>
    <message>
        <source>[格式写法：*.*或者*.mp3或者*.ape;*.flc]</source>
        <translation>[Written as: *.* or *.mp3 or *.ape;*.flc]</translation>
    </message>
    <message>
        <source>清空</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>相似文件的扩展名：</source>
        <translation>Extensions of similar files:</translation>
    </message>
    <message>
        <source>相同</source>
        <translation>Same</translation>
    </message>
    <message>
        <source>不相同</source>
        <translation>Different</translation>
    </message>
    <message>
        <source>可以相同</source>
        <translation>Either</translation>
    </message>
    <message>
        <source>列出文件大小相同项</source>
        <translation>List files of equal size</translation>
    </message>
    <message>
        <source>文件名处理：</source>
        <translation>Names:</translation>
    </message>
    <message>
        <source>文件名不变（不处理）</source>
        <translation>Whole names (unchanged)</translation>
    </message>
    <message>
        <source>屏蔽文件名中[]及其中内容</source>
        <translation>Tokens, ignoring [...]</translation>
    </message>
    <message>
        <source>屏蔽文件名中()及其中内容</source>
        <translation>Tokens, ignoring (...)</translation>
    </message>
    <message>
        <source>屏蔽文件名中[]和()及其中内容</source>
        <translation>Tokens, ignoring [...] and (...)</translation>
    </message>
    <message>
        <source>文件名字数大于：</source>
        <translation>Names longer than:</translation>
    </message>
    <message>
        <source>开始搜索</source>
        <translation>Start Search</translation>
    </message>
    <message>
        <source>停止搜索</source>
        <translation>Stop Search</translation>
    </message>
    <message>
        <source>繁简视为相同</source>
        <translation>Traditional and Simplified alike</translation>
    </message>
    <message>
        <source>全角半角视为相同</source>
        <translation>Full and half width alike</translation>
    </message>
</context>
<context>
    <name>PatternHistory</name>
    <message>
        <source>列表全部类型</source>
        <translation>All listed types</translation>
    </message>
</context>
<context>
    <name>RenameDialog</name>
    <message>
        <source>修改文件名</source>
        <translation>Rename File</translation>
    </message>
    <message>
        <source>原文件名：</source>
        <translation>Old name:</translation>
    </message>
    <message>
        <source>新文件名：</source>
        <translation>New name:</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>原文件不存在！不能修改！</source>
        <translation>The file does not exist! It cannot be renamed!</translation>
    </message>
    <message>
        <source>新文件名和原文件名一样，无需修改！</source>
        <translation>The new name is the same as the old one: nothing to change!</translation>
    </message>
    <message>
        <source>新文件名不合法！</source>
        <translation>The new name is not valid!</translation>
    </message>
    <message>
        <source>新文件名已经存在！不能修改！</source>
        <translation>A file of the new name already exists! It cannot be renamed!</translation>
    </message>
    <message>
        <source>修改出错：</source>
        <translation>Rename failed: </translation>
    </message>
    <message>
        <source>文件名修改失败！</source>
        <translation>Could not rename the file!</translation>
    </message>
</context>
<context>
    <name>ResultTabs</name>
    <message>
        <source>全部文件（不重复显示）</source>
        <translation>All Files (each once)</translation>
    </message>
    <message>
        <source>相似文件（可能重复显示）</source>
        <translation>Similar Files (may repeat)</translation>
    </message>
    <message>
        <source>列表内二次查找，文件名含关键词：</source>
        <translation>Find in the list, names containing:</translation>
    </message>
    <message>
        <source>查找第一个</source>
        <translation>Find First</translation>
    </message>
    <message>
        <source>查找下一个</source>
        <translation>Find Next</translation>
    </message>
    <message>
        <source>查找到列表</source>
        <translation>Find All</translation>
    </message>
    <message>
        <source>文件数：</source>
        <translation>Files: </translation>
    </message>
</context>
<context>
    <name>SelectionSummary</name>
    <message numerus="yes">
        <source>已选择 %n 个文件，共 %1 MB</source>
        <translation>
            <numerusform>%n file selected, %1 MB</numerusform>
            <numerusform>%n files selected, %1 MB</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SimilarFilesModel</name>
    <message>
        <source>文件名</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>扩展名</source>
        <translation>Extension</translation>
    </message>
    <message>
        <source>大小(KB)</source>
        <translation>Size (KB)</translation>
    </message>
    <message>
        <source>文件夹</source>
        <translation>Folder</translation>
    </message>
</context>
<context>
    <name>StatusPanelClicks</name>
    <message>
        <source>此文件不存在！</source>
        <translation>This file does not exist!</translation>
    </message>
</context>
<context>
    <name>WindowTexts</name>
    <message>
        <source>请指定搜索目录！</source>
        <translation>Please choose the folder to search!</translation>
    </message>
    <message>
        <source>请设置需要搜索文件的扩展名！
[格式写法：*.*或者*.mp3或者*.ape;*.flc]</source>
        <translation>Please give the extensions of the files to search for!
[Written as: *.* or *.mp3 or *.ape;*.flc]</translation>
    </message>
    <message>
        <source>文件夹不存在！ 请重新指定文件夹！</source>
        <translation>The folder does not exist! Please choose another folder!</translation>
    </message>
    <message>
        <source>：</source>
        <translation>: </translation>
    </message>
    <message>
        <source>%1秒</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>%1分钟%2秒</source>
        <translation>%1 min %2 s</translation>
    </message>
    <message>
        <source>%1小时%2分钟%3秒</source>
        <translation>%1 h %2 min %3 s</translation>
    </message>
    <message>
        <source>搜索目录：</source>
        <translation>Searching: </translation>
    </message>
    <message>
        <source>正在查找：</source>
        <translation>Finding: </translation>
    </message>
    <message>
        <source>正在处理：</source>
        <translation>Processing: </translation>
    </message>
    <message>
        <source>搜索完成。耗时：</source>
        <translation>Search complete. Time taken: </translation>
    </message>
    <message>
        <source>搜索完成！
搜索目录：%1个，耗时：%2</source>
        <translation>Search complete!
Folders searched: %1, time taken: %2</translation>
    </message>
    <message>
        <source>列表全部类型</source>
        <translation>All listed types</translation>
    </message>
    <message>
        <source>文件</source>
        <translation>File</translation>
    </message>
    <message>
        <source>【不存在】</source>
        <translation> [missing]</translation>
    </message>
    <message>
        <source>文件大小：</source>
        <translation>File size: </translation>
    </message>
    <message>
        <source>完整路径</source>
        <translation>Full path</translation>
    </message>
    <message>
        <source>文件名</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>扩展名</source>
        <translation>Extension</translation>
    </message>
    <message>
        <source>大小(KB)</source>
        <translation>Size (KB)</translation>
    </message>
    <message>
        <source>文件夹</source>
        <translation>Folder</translation>
    </message>
    <message>
        <source>组标题</source>
        <translation>Group header</translation>
    </message>
    <message>
        <source>是</source>
        <translation>yes</translation>
    </message>
    <message>
        <source>受保护的文件夹</source>
        <translation>Protected Folders</translation>
    </message>
    <message>
        <source>添加…</source>
        <translation>Add…</translation>
    </message>
    <message>
        <source>移除</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>请选择要保护的文件夹:</source>
        <translation>Choose a folder to protect:</translation>
    </message>
    <message>
        <source>受保护</source>
        <translation>Protected</translation>
    </message>
    <message numerus="yes">
        <source>%n 个受保护的文件不会删除。</source>
        <translation>
            <numerusform>%n protected file will not be deleted.</numerusform>
            <numerusform>%n protected files will not be deleted.</numerusform>
        </translation>
    </message>
    <message>
        <source>选中的文件都受保护，没有删除。</source>
        <translation>The selected files are all protected; nothing was deleted.</translation>
    </message>
    <message>
        <source>文件受保护，没有修改文件名。</source>
        <translation>The file is protected; its name was not changed.</translation>
    </message>
    <message numerus="yes">
        <source>有 %n 组的文件将全部删除，确定吗？</source>
        <translation>
            <numerusform>Every file of %n group will be deleted. Go on?</numerusform>
            <numerusform>Every file of %n groups will be deleted. Go on?</numerusform>
        </translation>
    </message>
    <message>
        <source>比较内容</source>
        <translation>Compare content</translation>
    </message>
    <message>
        <source>内容</source>
        <translation>Content</translation>
    </message>
    <message>
        <source>相同%1</source>
        <translation>Same %1</translation>
    </message>
    <message>
        <source>唯一</source>
        <translation>Unique</translation>
    </message>
    <message>
        <source>无法读取</source>
        <translation>Unreadable</translation>
    </message>
    <message>
        <source>本次搜索不再提示</source>
        <translation>Do not tell me again during this search</translation>
    </message>
    <message numerus="yes">
        <source>本次搜索还有%n个目录或文件无法读取：</source>
        <translation>
            <numerusform>%n more folder or file could not be read during this search:</numerusform>
            <numerusform>%n more folders or files could not be read during this search:</numerusform>
        </translation>
    </message>
    <message>
        <source>搜索目录</source>
        <translation>Folder to search</translation>
    </message>
    <message>
        <source>指定目录</source>
        <translation>Browse for the folder</translation>
    </message>
    <message>
        <source>开始或停止搜索</source>
        <translation>Start or stop the search</translation>
    </message>
    <message>
        <source>搜索文件扩展名</source>
        <translation>Extensions to search for</translation>
    </message>
    <message>
        <source>清空扩展名列表</source>
        <translation>Clear the list of extensions</translation>
    </message>
    <message>
        <source>相似文件的扩展名</source>
        <translation>Extensions of similar files</translation>
    </message>
    <message>
        <source>列出文件大小相同项</source>
        <translation>List files of equal size</translation>
    </message>
    <message>
        <source>文件名处理</source>
        <translation>Names</translation>
    </message>
    <message>
        <source>文件名字数大于</source>
        <translation>Names longer than</translation>
    </message>
    <message>
        <source>搜索进度</source>
        <translation>Search progress</translation>
    </message>
    <message>
        <source>结果列表</source>
        <translation>Result lists</translation>
    </message>
    <message>
        <source>列表内二次查找的关键词</source>
        <translation>Keyword to find in the list</translation>
    </message>
    <message>
        <source>查找第一个</source>
        <translation>Find first</translation>
    </message>
    <message>
        <source>查找下一个</source>
        <translation>Find next</translation>
    </message>
    <message>
        <source>查找到列表</source>
        <translation>Find all</translation>
    </message>
    <message>
        <source>全部文件列表</source>
        <translation>All files</translation>
    </message>
    <message>
        <source>相似文件列表</source>
        <translation>Similar files</translation>
    </message>
    <message>
        <source>查找到的文件列表</source>
        <translation>Files found</translation>
    </message>
    <message>
        <source>状态</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>文件在读取时被修改</source>
        <translation>The file changed while it was read</translation>
    </message>
    <message>
        <source>正在比较内容：已读 %1 MB / 共 %2 MB（%3 MB/秒）</source>
        <translation>Comparing content: %1 MB of %2 MB read (%3 MB/s)</translation>
    </message>
    <message>
        <source>，已移至 %1</source>
        <translation>, moved to %1</translation>
    </message>
    <message>
        <source>内容缓存无法使用（%1）%2，已新建缓存。</source>
        <translation>The content cache could not be used (%1)%2; a new cache was made.</translation>
    </message>
    <message numerus="yes">
        <source>其中 %n 个文件在组内没有内容相同的副本。</source>
        <translation>
            <numerusform>%n of them has no identical copy in its group.</numerusform>
            <numerusform>%n of them have no identical copy in their groups.</numerusform>
        </translation>
    </message>
    <message>
        <source>搜索到的每个文件一行：文件名、扩展名、大小、所在目录</source>
        <translation>One row for each file found: name, extension, size and folder</translation>
    </message>
    <message>
        <source>文件名相似的文件按组列出，每组先有一行组标题，其下是组内的文件</source>
        <translation>Files with similar names, by group: a header row for each group, then its files</translation>
    </message>
    <message>
        <source>繁简视为相同</source>
        <translation>Traditional and Simplified alike</translation>
    </message>
    <message>
        <source>全角半角视为相同</source>
        <translation>Full and half width alike</translation>
    </message>
    <message>
        <source>添加受保护的文件夹</source>
        <translation>Add a protected folder</translation>
    </message>
    <message>
        <source>移除受保护的文件夹</source>
        <translation>Remove protected folders</translation>
    </message>
</context>
</TS>
