#!/usr/bin/env python3
"""Writes the sample project 示例.汀HTML and 示例.JM from the file format alone.

The layout text, the contents file and the HTML code are typed here by hand;
the cipher is OpenSSL's DES (the key is the project password folded into 8
bytes with every byte's bit order reversed). Nothing of qingwu is used, so the
files test the program against the format, not against itself.
"""
import pathlib
import struct
import subprocess

HERE = pathlib.Path(__file__).parent
KEY = "d66ef62e4ea60e00"
S = "$kvotrep&"

def line(first, *parts):
    return S.join([first] + [" " + p for p in parts])

layout = [
    line("标签3", "句柄=1001", "名称=标签", "左边=10", "上边=20", "宽度=80", "高度=25", "标题=首页", "可视=真",
         "网页地址=http://a.cn/"),
    line("按钮1", "句柄=1002", "名称=按钮", "左边=10", "上边=60", "宽度=75", "高度=25", "标题=提交", "可视=真",
         "按钮类型=提交按钮"),
    # An older writer put the content's line break into part 11; the rest
    # of the content then stands on a line of its own, which readers ignore.
    line("编辑框12", "句柄=1003", "左边=100", "上边=20", "宽度=120", "高度=60", "可视=真", "输入方式=多行输入",
         "行数=3", "列数=20", "内容=第一行") + "\r\n第二行",
    line("图片框1", "句柄=1004", "左边=240", "上边=20", "宽度=100", "高度=80", "可视=真", "说明=风景",
         "路径=img/a.jpg", "网页地址=XXX"),
    line("单选框2", "句柄=1005", "左边=10", "上边=100", "宽度=70", "高度=20", "标题=单选框2", "可视=真"),
    line("选择框1", "句柄=1006", "左边=90", "上边=100", "宽度=70", "高度=20", "标题=选择框1", "可视=假"),
    line("组合框1", "句柄=1007", "左边=170", "上边=100", "宽度=90", "高度=20", "可视=真", "项目=億元"),
    line("播放器1", "句柄=1008", "左边=10", "上边=130", "宽度=200", "高度=150", "可视=真", "路径=m/a.mp3",
         "开始时间=1", "音量=20", "风格=较小面板", "播放=真", "循环播放=假", "隐藏画面=假"),
    line("文本框1", "句柄=1009", "左边=220", "上边=130", "宽度=150", "高度=60", "可视=真", "颜色=#00FF0065280",
         "字体=宋体", "大小=3"),
    line("高级表格1", "句柄=1010", "左边=220", "上边=200", "宽度=160", "高度=60", "行高=18", "列宽=64", "行数=2",
         "列数=2", "边框=1", "间距=2", "距离=3", "边框颜色=#FF0000255", "左上颜色=#000000", "右下颜色=#000000",
         "背景颜色=#FFFFFF16777215"),
    line("窗口1", "左边=214", "顶边=96", "宽度=547", "高度=397", "颜色=#FFFFFF16777215", "背景图地址=bg/天空.jpg",
         "窗口标题=我的网页"),
    "kvotrep|中文模式",
]
code = "<文件声明>\r\n<内容>\r\n<定义元素 身份=标签3>\r\n首页\r\n</定义元素>\r\n</内容>\r\n</文件声明>\r\n"
plain = ("\r\n".join(layout) + "\r\n" + "@#￥代码开始%&*\r\n" + code).encode("gb18030")

contents = ("编辑框12kvotrep开始#￥%*第一行\r\n第二行编辑框12kvotrep结束#￥%*\r\n"
            "文本框1kvotrep开始#￥%*你好\r\n世界文本框1kvotrep结束#￥%*\r\n"
            "表格1kvotrep开始#￥%*甲-乙-\r\n丙-丁-\r\n表格1kvotrep结束#￥%*\r\n").encode("gb18030")

def encipher(data):
    size = (len(data) + 4 + 7) // 8 * 8
    buf = struct.pack("<I", len(data)) + data
    buf += b"\0" * (size - len(buf))
    return subprocess.run(["openssl", "enc", "-des-ecb", "-nopad", "-provider", "legacy", "-provider", "default",
                           "-K", KEY], input=buf, capture_output=True, check=True).stdout

(HERE / "示例.汀HTML").write_bytes(encipher(plain))
(HERE / "示例.JM").write_bytes(contents)

# An English-mode project without a contents file, and two language sources.
english = ("\r\n".join([
    line("按钮1", "句柄=7", "名称=按钮", "left=5", "top=6", "width=70", "height=20", "标题=确定", "可视=真",
         "按钮类型=普通按钮"),
    line("窗口1", "左边=0", "顶边=0", "宽度=500", "高度=400", "颜色=#FFFFFF16777215", "背景图地址=",
         "窗口标题=English"),
    "kvotrep|英文模式",
    "@#￥代码开始%&*",
    "<HTML>\r\n<BODY>億</BODY>\r\n</HTML>\r\n",
])).encode("gb18030")
(HERE / "英文.汀HTML").write_bytes(encipher(english))
(HERE / "样式.汀CSS").write_bytes(encipher("定义元素 {左边:1px;}\r\n".encode("gb18030")))
(HERE / "脚本.汀JS").write_bytes(encipher("alert(\"億\");\r\n".encode("gb18030")))
